// The frame's construction, its menu and accelerators, and the commands it handles itself.

#include "app/shell/CMainFrame.h"
#include "app/shell/widgets/CommandMenu.h"
#include "app/shell/widgets/PageScroller.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OffWindowJob.h"
#include "app/shell/CAboutDlg.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/CBrinvastelView.h"
#include "app/shell/CModuleView.h"
#include "app/shell/CommandIds.h"
#include "app/shell/UpdateCheck.h"
#include "app/shell/WaitBoxIndicator.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QToolButton>
#include <initializer_list>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int Separator = 0;
constexpr int SubmenuStart = -1;
constexpr int SubmenuEnd = -2;

struct MenuItem {
    int command; // Separator, SubmenuStart (text = the submenu's title), SubmenuEnd, or a command
    const char16_t* text;
};

struct MenuPopup {
    const char16_t* title;
    std::initializer_list<MenuItem> items;
};

// The frame's menu bar, popups in order. The text after a tab is the key shown beside the item.
const MenuPopup MainMenu[] = {
    {u"Система",
     {{cmd::DatabaseCheck, u"Проверка и оптимизация на базата данни"},
      {Separator, nullptr},
      {cmd::Backup, u"Създай нов архив на базата данни\tF11"},
      {cmd::Restore, u"Възстанови от архив..."},
      {Separator, nullptr},
      {cmd::Exit, u"Изход"}}},
    {u"Номенклатури",
     {{cmd::Groups, u"Групи\tCtrl+F1"},
      {cmd::Items, u"Номенклатура на артикулите\tCtrl+F2"},
      {cmd::Partners, u"Контрагенти\tCtrl+F3"},
      {cmd::BankAccounts, u"Банкови сметки"},
      {cmd::Stores, u"Складови и търговски обекти"},
      {cmd::Units, u"Мерни единици"},
      {Separator, nullptr},
      {cmd::FirmData, u"Данни на фирмата"}}},
    {u"Операции",
     {{cmd::Deliveries, u"Доставки\tCtrl+F4"},
      {cmd::Sales, u"Продажби и фактуриране\tCtrl+F5"},
      {cmd::Production, u"Производство\tCtrl+F6"},
      {cmd::Transfers, u"Прехвърляне на стоки между обекти"},
      {cmd::CashRegister, u"Приходи и Разходи"},
      {cmd::StockCounts, u"Ревизии"},
      {Separator, nullptr},
      {cmd::Requests, u"Заявки към доставчици"},
      {cmd::Offers, u"Оферти и ценови листи"},
      {cmd::WarrantyCards, u"Гаранционни Карти"},
      {Separator, nullptr},
      {SubmenuStart, u"Изтриване на избрани операции и документи"},
      {cmd::DeleteRequests, u"Заявки към доставчици"},
      {cmd::DeleteDeliveries, u"Доставки"},
      {cmd::DeleteProductions, u"Производствени операции"},
      {cmd::DeleteTransfers, u"Трансферни операции"},
      {cmd::DeleteStockCounts, u"Ревизии"},
      {Separator, nullptr},
      {cmd::DeleteStockNotes, u"Продажби (стокови разписки)"},
      {cmd::DeleteInvoices, u"Фактури"},
      {cmd::DeleteDebitNotes, u"Дебитни известия"},
      {cmd::DeleteCreditNotes, u"Кредитни известия"},
      {cmd::DeleteProformas, u"Проформа фактури"},
      {Separator, nullptr},
      {cmd::DeleteWarrantyCards, u"Гаранционни карти"},
      {cmd::DeleteOffers, u"Оферти"},
      {SubmenuEnd, nullptr},
      {cmd::AnnulInvoice, u"Анулиране на избрана фактура"},
      {Separator, nullptr},
      {cmd::PartnerItemCodes, u"Специални номенклатурни кодове на артикулите по контрагенти"},
      {cmd::PartnerPrices, u"Специални продажни цени на артикулите по контрагенти"},
      {cmd::PartnerDiscounts, u"Специални търговски отстъпки за артикулите по контрагенти"}}},
    {u"Справки",
     {{cmd::ReportQuantities, u"Справка за наличностите"},
      {cmd::ReportStockCard, u"Картон на стока"},
      {cmd::ReportDeliveries, u"Справка за доставките"},
      {cmd::ReportProduction, u"Справка за произведените изделия"},
      {cmd::ReportConsumables, u"Справка за материалите, вложени в производство и услуги"},
      {cmd::ReportTransfers, u"Справка за стоките, прехвърлени към други обекти"},
      {cmd::ReportStockMovement, u"Обобщена количествена справка за движението на артикулите"},
      {cmd::ReportSalesByItem, u"Справка за продажбите по артикули"},
      {Separator, nullptr},
      {cmd::ReportTurnoverByMonthsAndItems, u"Годишна справка за стокооборота по месеци и артикули"},
      {cmd::ReportTurnoverByCustomer, u"Справка за стокооборота по клиенти"},
      {cmd::ReportTurnoverByMonthsAndCustomers, u"Годишна справка за стокооборота по месеци и клиенти"},
      {Separator, nullptr},
      {cmd::ReportProfitByMonthsAndItems, u"Годишна справка за печалбата по месеци и артикули"},
      {cmd::ReportProfitByMonthsAndCustomers, u"Годишна справка за печалбата по месеци и клиенти"},
      {Separator, nullptr},
      {cmd::ExportInvoicesList, u"Експорт на разширен опис на издадените фактури към външен файл"},
      {Separator, nullptr},
      {cmd::ReportIncomeExpensesDiagram, u"Годишна диаграма на приходите и разходите по месеци"}}},
    {u"Администриране",
     {{cmd::Users, u"Потребители и права за достъп"},
      {Separator, nullptr},
      {cmd::DataPurge, u"Унищожаване на документи и операции по тип и период..."}}},
    {u"Инструменти",
     {{cmd::IdentifierCheck, u"Проверка за валидност на ЕИК по БУЛСТАТ / ЕГН"},
      {cmd::Calculator, u"Калкулатор"}}},
    {u"Настройки",
     {{cmd::Settings, u"Предпочитания на потребителя и общи настройки"},
      {cmd::PrintSetup, u"Настройка на печата"},
      {Separator, nullptr},
      {cmd::StartupWizard, u"Съветник за начално конфигуриране"}}},
    {u"Помощ",
     {{cmd::Manual, u"Ръководство за работа с продукта...\tF1"},
      {cmd::CheckForNewerVersion, u"Провери за по-нова версия на програмата в Интернет"},
      {Separator, nullptr},
      {cmd::About, u"За програмата"}}},
};

// The position of the reports popup in the menu bar; toolbar button 148 shows it.
constexpr int ReportsPopupIndex = 3;

// The frame's keyboard shortcuts and the commands they run.
const struct {
    int command;
    QKeyCombination key;
} Accelerators[] = {
    {cmd::Groups, Qt::CTRL | Qt::Key_F1},
    {cmd::ItemsAccelerator, Qt::CTRL | Qt::Key_F2},
    {cmd::Partners, Qt::CTRL | Qt::Key_F3},
    {cmd::Deliveries, Qt::CTRL | Qt::Key_F4},
    {cmd::Sales, Qt::CTRL | Qt::Key_F5},
    {cmd::Production, Qt::CTRL | Qt::Key_F6},
    {cmd::Backup, QKeyCombination(Qt::Key_F11)},
    // The key its menu item shows.
    {cmd::Manual, QKeyCombination(Qt::Key_F1)},
};

// The caption with an underlined letter (a "&" before it) that Alt and that letter choose: the
// first free letter that begins a word, else the first free letter; the key after a tab is left
// alone. `used` holds the letters of the same menu already taken (upper case).
QString WithMenuMnemonic(const QString& caption, QSet<QChar>* used) {
    const qsizetype tab = caption.indexOf(u'\t');
    QString text = caption.left(tab < 0 ? caption.size() : tab);
    text.replace(u"&"_s, u"&&"_s);
    const QString rest = tab < 0 ? QString() : caption.mid(tab);
    qsizetype chosen = -1;
    for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            const bool wordStart = i == 0 || !text.at(i - 1).isLetterOrNumber();
            if (c.isLetter() && (pass == 1 || wordStart) && !used->contains(c.toUpper())) {
                chosen = i;
                break;
            }
        }
    }
    if (chosen < 0)
        return text + rest;
    used->insert(text.at(chosen).toUpper());
    return text.left(chosen) + u'&' + text.mid(chosen) + rest;
}

// The desktop calculators looked for on the PATH, in this order.
const char16_t* const Calculators[] = {u"gnome-calculator", u"kcalc", u"galculator", u"xcalc"};

} // namespace

CMainFrame::CMainFrame(CBrinvastelDoc& doc, ShellModules modules, QWidget* parent)
    : QMainWindow(parent), m_doc(doc), m_modules(std::move(modules)) {
    Q_INIT_RESOURCE(shell);
    setWindowTitle(u"Brinvastel"_s);
    setWindowIcon(QIcon(u":/shell/program.png"_s));

    auto& homeFactory = m_modules.views[HomeViewId];
    if (!homeFactory) {
        homeFactory = [this](CBrinvastelDoc& document, IViewHost& host, QWidget* viewParent) {
            return new CBrinvastelView(document, host, m_modules, m_dialogBar, viewParent);
        };
    }

    CreateMainMenu();
    CreateAccelerators();
    CreateToolbars();
    CreateDialogBar();
    CreateStatusBar();

    connect(&m_doc, &CBrinvastelDoc::backupProgress, this, &CMainFrame::OnJobProgress);
    connect(&m_doc, &CBrinvastelDoc::restoreProgress, this, &CMainFrame::OnRestoreProgress);
    connect(&m_doc, &CBrinvastelDoc::databaseOpened, this, &CMainFrame::OnDatabaseOpened);
    m_waitIndicator = new WaitBoxIndicator(this);
    m_doc.SetWaitIndicator(m_waitIndicator);
    // A long job the window waits for shows the program's wait box, over the dialog it runs from.
    OffWindowJob::SetWaitBoxFactory([this]() -> std::unique_ptr<IWaitIndicator> {
        QWidget* modal = QApplication::activeModalWidget();
        return std::make_unique<WaitBoxIndicator>(modal != nullptr ? modal : this);
    });
}

CMainFrame::~CMainFrame() {
    // The module views, the one shown and those put aside by a switch, go while the frame they
    // talk to (its status bar) is still whole: the widget base would delete them after the frame's
    // own members.
    // A view is a child of the frame until it is shown, then of the scroller that shows it.
    for (CModuleView* view : findChildren<CModuleView*>(Qt::FindDirectChildrenOnly))
        delete view;
    for (PageScroller* scroller : findChildren<PageScroller*>(Qt::FindDirectChildrenOnly))
        delete scroller;
    m_doc.SetWaitIndicator(nullptr);
    delete m_waitIndicator;
    OffWindowJob::SetWaitBoxFactory({});
}

void CMainFrame::OnCommand(int commandId) {
    if (CModuleView* view = ActiveView(); view != nullptr && view->HandleCommand(commandId))
        return;
    if (HandleFrameCommand(commandId) || HandleModuleCommand(commandId))
        return;
    HandleAdminCommand(commandId);
}

QAction* CMainFrame::AddCommand(QMenu* menu, int commandId, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setData(commandId);
    CommandMenu::OnChosen(action, this, [this, commandId] { OnCommand(commandId); });
    return action;
}

void CMainFrame::CreateMainMenu() {
    // Alt and the underlined letter open a popup; in an open popup the letter alone runs an item.
    QMenuBar* bar = menuBar();
    QSet<QChar> barLetters;
    for (const MenuPopup& popup : MainMenu) {
        QMenu* menu = bar->addMenu(WithMenuMnemonic(QString::fromUtf16(popup.title), &barLetters));
        QMenu* target = menu;
        QSet<QChar> menuLetters;
        QSet<QChar> submenuLetters;
        for (const MenuItem& item : popup.items) {
            QSet<QChar>* letters = target == menu ? &menuLetters : &submenuLetters;
            if (item.command == Separator)
                target->addSeparator();
            else if (item.command == SubmenuStart)
                target = menu->addMenu(WithMenuMnemonic(QString::fromUtf16(item.text), letters));
            else if (item.command == SubmenuEnd)
                target = menu;
            else
                AddCommand(target, item.command, WithMenuMnemonic(QString::fromUtf16(item.text), letters));
        }
    }
    m_reportsMenu = bar->actions().at(ReportsPopupIndex)->menu();

    // The maker's name at the right end of the menu bar.
    auto* maker = new QToolButton(bar);
    maker->setObjectName(u"makerMenuItem"_s);
    maker->setText(u"Варниск ЕООД"_s);
    maker->setAutoRaise(true);
    connect(maker, &QToolButton::clicked, this, [this] { OnCommand(cmd::MakerSite); });
    bar->setCornerWidget(maker, Qt::TopRightCorner);
}

void CMainFrame::CreateAccelerators() {
    for (const auto& accelerator : Accelerators) {
        auto* action = new QAction(this);
        action->setData(accelerator.command);
        action->setShortcut(QKeySequence(accelerator.key));
        action->setShortcutContext(Qt::WindowShortcut);
        const int commandId = accelerator.command;
        connect(action, &QAction::triggered, this, [this, commandId] { OnCommand(commandId); });
        addAction(action);
    }
}

bool CMainFrame::HandleFrameCommand(int commandId) {
    switch (commandId) {
    case cmd::Exit:
    case cmd::Back: // only when the view shown does not take it: the home view's "Изход"
        close();
        return true;
    case cmd::ReportsPopup:
    case cmd::MoreOperationsPopup:
        ShowToolbarPopup(commandId);
        return true;
    case cmd::Calculator:
        StartCalculator();
        return true;
    case cmd::Manual:
    case cmd::MakerSite:
        UpdateCheck::OpenMakerSite();
        return true;
    case cmd::PrintSetup:
        CBrinvastelApp::OnFilePrintSetup(this);
        return true;
    case cmd::About: {
        CAboutDlg about(this);
        about.exec();
        return true;
    }
    case cmd::CheckForNewerVersion:
        UpdateCheck::CheckForNewerVersion(this);
        return true;
    default:
        return false;
    }
}

void CMainFrame::StartCalculator() {
    for (const char16_t* name : Calculators) {
        const QString path = QStandardPaths::findExecutable(QString::fromUtf16(name));
        if (!path.isEmpty() && QProcess::startDetached(path, {}))
            return;
    }
    ShowMessageBox(u"На този компютър не е инсталирана програма калкулатор (например gnome-calculator, "
                   u"kcalc, galculator или xcalc)."_s,
                   mb::Ok | mb::IconInformation);
}
