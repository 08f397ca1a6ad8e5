// The shared parts of the document views on a small screen: a record's name never widens its
// view (it is cut, whole in the tooltip), and a value panel (totals, statistics) shows each of its
// figures whole whatever room its row leaves it.

#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/DocumentHeaderRow.h"
#include "app/shell/widgets/DocumentPartyRow.h"
#include "app/shell/widgets/NameLabel.h"
#include "tests/support/ShownText.h"
#include "tests/support/TestScreen.h"
#include "tests/support/Waiting.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const TestScreen smallLaptop(1024, 600);

QString NameOf(int characters) {
    QString name;
    while (name.size() < characters)
        name += u"Дълго Име "_s;
    name.truncate(characters);
    return name;
}

// A document view's first two rows: the title and the partner strip, holding `title` and `name`.
int LeastViewWidth(const QString& title, const QString& name) {
    QWidget view;
    QVBoxLayout* layout = CreateDocumentViewLayout(&view);
    const DocumentHeaderRow header = DocumentHeaderRow::Create(
        &view, {.titleId = 1, .numberId = 2, .numberEditId = 3, .dateId = 4, .title = title});
    const DocumentPartyRow party = DocumentPartyRow::Create(&view, 5, u" КЛИЕНТ: "_s);
    party.name->setText(name);
    layout->addLayout(header.row);
    layout->addLayout(party.layout);
    return view.minimumSizeHint().width();
}

TEST(DocumentViewPartsTest, ANameOrTitleNeverWidensTheView) {
    // A name of a few words sets the least width; longer ones keep it.
    const int least = LeastViewWidth(u"ПРОДАЖБА: СТОКОВА РАЗПИСКА"_s, NameOf(30));
    for (const int characters : {63, 91, 255}) {
        EXPECT_EQ(LeastViewWidth(u"ПРЕХВЪРЛЯНЕ НА АРТИКУЛИ: ОТ "_s + NameOf(characters), NameOf(characters)),
                  least)
            << characters;
    }
}

TEST(DocumentViewPartsTest, TheTitleGoesAboveTheCommandsWhereTheWidthIsShort) {
    QWidget view;
    QVBoxLayout* layout = CreateDocumentViewLayout(&view);
    const DocumentHeaderRow header =
        DocumentHeaderRow::Create(&view, {.titleId = 1,
                                          .numberId = 2,
                                          .numberEditId = 3,
                                          .dateId = 4,
                                          .title = u"ДОСТАВКА НА СТОКИ И МАТЕРИАЛИ В СКЛАДА"_s,
                                          .withCaption = true,
                                          .caption = u" СКЛАДОВА РАЗПИСКА: "_s});
    header.number->setText(u"0000000001"_s);
    for (const QString& command : {u"НОВА ДОСТАВКА"_s, u"ЗАРЕЖДАНЕ"_s, u"ДОСТАВКА"_s, u"ВРЪЩАНЕ"_s})
        header.layout->addWidget(new QPushButton(command, &view));
    layout->addLayout(header.row);
    layout->addWidget(new QLineEdit(&view), 1);
    auto* title = qobject_cast<NameLabel*>(header.title);
    ASSERT_NE(title, nullptr);
    const int least = view.minimumSizeHint().width();
    const int sideBySide = view.sizeHint().width();
    ASSERT_LT(least, sideBySide);
    view.show();
    ASSERT_TRUE(WaitForExposed(&view));
    const struct {
        int width;
        bool beside;
    } cases[] = {{sideBySide + 200, true}, {sideBySide, true}, {sideBySide - 1, false}, {least, false}};
    for (const auto& [width, beside] : cases) {
        view.resize(width, 300);
        QCoreApplication::processEvents();
        EXPECT_TRUE(title->ShowsWholeText()) << width;
        EXPECT_EQ(title->geometry().bottom() < header.date->geometry().top(), !beside) << width;
        EXPECT_EQ(ShownTextFaults(&view, QString::number(width)).join(u'\n').toStdString(), "");
    }
}

TEST(DocumentViewPartsTest, ANameThatDoesNotFitIsCutAndWholeInItsTooltip) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new NameLabel(&window);
    label->setToolTip(u"Щракнете, за да видите картона"_s);
    layout->addWidget(label);
    window.resize(400, 60);
    window.show();
    ASSERT_TRUE(WaitForExposed(&window));
    const struct {
        QString name;
        bool whole;
    } cases[] = {{u"Клиент"_s, true}, {NameOf(255), false}, {NameOf(20), true}};
    for (const auto& [name, whole] : cases) {
        label->setText(name);
        label->repaint();
        EXPECT_EQ(label->ShowsWholeText(), whole) << name.size();
        EXPECT_EQ(label->toolTip(),
                  whole ? u"Щракнете, за да видите картона"_s : name + u"\nЩракнете, за да видите картона"_s)
            << name.size();
        EXPECT_EQ(ShownTextFaults(&window, name.left(10)).join(u'\n').toStdString(), "");
    }
}

TEST(DocumentViewPartsTest, AValuePanelShowsEveryFigureWholeInANarrowRow) {
    const struct {
        int captionWidth;
        int valueWidth;
        QList<std::pair<QString, QString>> rows;
    } cases[] = {
        // A sale's statistics and totals, as a new sale sets them up.
        {120,
         90,
         {{u"Брой редове:"_s, u"2 "_s}, {u"Общо количество:"_s, u"30 "_s}, {u"Общо тегло:"_s, u"0.000 "_s}}},
        {160, 140, {{u"СУМА:"_s, u"0.00"_s}, {u"ДДС 20%:"_s, u"0.00"_s}, {u"ВСИЧКО:"_s, u"0.00"_s}}},
        // Figures and captions wider than the columns given.
        {60, 40, {{u"Общо количество:"_s, u"123456789.12345 "_s}, {u"ВСИЧКО:"_s, u"9999999999999.99"_s}}},
    };
    for (const auto& [captionWidth, valueWidth, rows] : cases) {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* lines = new QLineEdit(&window);
        auto* panel = new CSortedListCtrl(&window);
        layout->addWidget(lines, 1);
        layout->addWidget(panel);
        panel->SetUpValuePanel(Qt::AlignLeft, captionWidth, valueWidth);
        for (const auto& [caption, value] : rows)
            panel->SetItemText(panel->InsertItem(panel->GetItemCount(), caption), 1, value);
        panel->FitHeightToRows();
        // The row as narrow as it lets itself be.
        window.resize(window.minimumSizeHint().width(), 200);
        window.show();
        ASSERT_TRUE(WaitForExposed(&window));
        EXPECT_EQ(ShownTextFaults(&window, rows.first().first).join(u'\n').toStdString(), "");
        // A figure that grows later widens its column too.
        panel->SetItemText(0, 1, u"12345678901234567.89"_s);
        window.resize(window.minimumSizeHint().width(), 200);
        QCoreApplication::processEvents();
        EXPECT_EQ(ShownTextFaults(&window, rows.first().first).join(u'\n').toStdString(), "");
    }
}

} // namespace
