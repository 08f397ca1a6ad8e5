/*
 * Builds the modal about box on a black background. Three bold labels made by MakeLabel stand in a
 * column at the left, the program icon sits at the top right, and one OK button is below them. The
 * link label becomes clickable only when the settings profile holds a maker site address. Label
 * gives the labels back by their control ids.
 */
#include "app/shell/CAboutDlg.h"

#include "app/data/OptionKeys.h"
#include "app/shell/UpdateCheck.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

constexpr int IconSize = 128;
constexpr int IconMargin = 16;

QLabel* MakeLabel(QWidget* parent, const QString& family, int pointSize, const QColor& colour) {
    auto* label = new QLabel(parent);
    QFont font(family, pointSize, QFont::Bold);
    label->setFont(font);
    // The colour goes into the label's own palette, so each label can differ from the dialog's
    // white text.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    label->setPalette(palette);
    return label;
}

QPixmap ProgramIcon() {
    QIcon icon(u":/shell/program.png"_s);
    // A missing or unreadable resource gives a null icon, and the style's computer icon is taken
    // instead.
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
    return icon.pixmap(IconSize, IconSize);
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    // The program's icon lives in the shell's images, also when no frame has loaded them yet.
    Q_INIT_RESOURCE(shell);
    setWindowTitle(u"За програмата"_s);
    // Without auto-fill, the palette's black Window colour would not be painted behind the labels.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);

    m_title = MakeLabel(this, u"Tahoma"_s, 16, Qt::white);
    m_title->setText(u"BRINVASTEL"_s);
    m_version = MakeLabel(this, u"Verdana"_s, 8, QColor(200, 200, 200));
    m_version->setText(u" ВЕРСИЯ: 10.0.5"_s);
    m_link = MakeLabel(this, u"Verdana"_s, 8, QColor(16, 151, 255));
    const QString site = Profile::GetString(Profile::Settings, OptionKeys::kMakerSiteUrl).trimmed();
    if (!site.isEmpty()) {
        // The address comes from the profile: shown as text, never as markup.
        m_link->setTextFormat(Qt::RichText);
        // The anchor's inline colour #1097ff is the same QColor(16, 151, 255) given to the label,
        // so the link keeps the label's blue.
        m_link->setText(u"<a href=\"site\" style=\"color:#1097ff; text-decoration:none\">"_s +
                        site.toHtmlEscaped() + u"</a>"_s);
        m_link->setCursor(Qt::PointingHandCursor);
        m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
        // The slot ignores the anchor's target, and UpdateCheck::OpenMakerSite decides what opens.
        connect(m_link, &QLabel::linkActivated, this, [] { UpdateCheck::OpenMakerSite(); });
    }
    m_icon = new QLabel(this);
    m_icon->setFixedSize(IconSize, IconSize);
    m_icon->setPixmap(ProgramIcon());

    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_title);
    texts->addWidget(m_version);
    texts->addWidget(m_link);
    texts->addStretch();
    auto* top = new QHBoxLayout;
    // The text column takes the spare width (stretch 1), which pushes the icon to the right edge.
    top->addLayout(texts, 1);
    top->addWidget(m_icon, 0, Qt::AlignTop | Qt::AlignRight);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(IconMargin, IconMargin, IconMargin, IconMargin);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

QLabel* CAboutDlg::Label(int controlId) const {
    switch (controlId) {
    case IdTitle:
        return m_title;
    case IdVersion:
        return m_version;
    case IdLink:
        return m_link;
    case IdIcon:
        return m_icon;
    // Any other id, IdOk among them, has no label here.
    default:
        return nullptr;
    }
}
