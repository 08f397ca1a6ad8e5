#include "app/browser/CReportExportInvoicesList.h"

#include "app/browser/InvoiceExportWorker.h"
#include "app/browser/InvoiceListExport.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/LargeJob.h"
#include "app/data/OffWindowJob.h"
#include "app/data/UiWait.h"
#include "app/shell/widgets/CDatePeriodsBtn.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "app/shell/widgets/DateEdits.h"
#include "app/shell/widgets/MainWindowParent.h"
#include "helperfunc/CsvExport.h"
#include "helperfunc/CsvField.h"
#include "helperfunc/HtmlExport.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QVBoxLayout>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

template <typename Box> Box* NewBox(QWidget* parent, int id, const QString& caption) {
    auto* box = new Box(caption, parent);
    box->setObjectName(QString::number(id));
    return box;
}

// The longest the window waits for the reading between two turns of its events, and how long a
// cancel waits for the worker in steps (it is interrupted, so it ends at once as a rule).
constexpr int TurnMs = 5;
constexpr int StopWaitStepMs = 20;
constexpr int StopWaitSteps = 250;

} // namespace

const QString CReportExportInvoicesList::WaitText =
    u"Програмата подготвя документите за експорт. Моля, почакайте..."_s;

CReportExportInvoicesList::CReportExportInvoicesList(CBrinvastelDoc* doc, QWidget*)
    : QDialog(MainWindowParent()), m_doc(doc),
      m_from(QDateTime(QDate::currentDate().addDays(1 - QDate::currentDate().day()), QTime(0, 0))),
      m_to(QDateTime::currentDateTime()), m_fromEdit(CreateDateEdit(this, IdFrom)),
      m_toEdit(CreateDateEdit(this, IdTo)), m_periods(new CDatePeriodsBtn(this)),
      m_costBox(NewBox<QCheckBox>(this, IdShowCost, u"показвай себестойността"_s)),
      m_storeBox(NewBox<QCheckBox>(this, IdShowStore, u"показвай обекта - издател на документа"_s)),
      m_paymentBox(NewBox<QCheckBox>(this, IdShowPayment, u"показвай начина на плащане"_s)),
      m_basisBox(NewBox<QCheckBox>(this, IdShowBasis, u"показвай основанието за издаване"_s)),
      m_canceledBox(NewBox<QCheckBox>(this, IdShowCanceled, u"показвай анулираните фактури"_s)),
      m_addressBox(NewBox<QCheckBox>(this, IdShowAddress, u"показвай адреса на контрагента"_s)),
      m_csv(NewBox<QRadioButton>(this, IdCsv, u"CSV файл"_s)),
      m_html(NewBox<QRadioButton>(this, IdHtml, u"HTML файл"_s)),
      m_export(NewBox<QPushButton>(this, IdExport, u"Експортирай"_s)),
      m_close(NewBox<QPushButton>(this, IdClose, u"Изход"_s)) {
    setObjectName(u"CReportExportInvoicesList"_s);
    setWindowTitle(u"Експорт"_s);
    m_periods->setObjectName(QString::number(IdPeriods));

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(u"от:"_s, this));
    period->addWidget(m_fromEdit);
    period->addWidget(new QLabel(u"до:"_s, this));
    period->addWidget(m_toEdit);
    period->addWidget(m_periods);
    period->addStretch(1);

    auto* options = new QVBoxLayout;
    for (QCheckBox* box : {m_costBox, m_storeBox, m_paymentBox, m_basisBox, m_canceledBox, m_addressBox})
        options->addWidget(box);

    auto* format = new QGroupBox(u"Формат"_s, this);
    auto* formatLayout = new QHBoxLayout(format);
    formatLayout->addWidget(m_csv);
    formatLayout->addWidget(m_html);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_export);
    buttons->addWidget(m_close);
    m_export->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addLayout(options);
    layout->addWidget(format);
    layout->addLayout(buttons);

    connect(m_export, &QPushButton::clicked, this, &CReportExportInvoicesList::OnExport);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

CReportExportInvoicesList::~CReportExportInvoicesList() = default;

int CReportExportInvoicesList::DoModal() {
    OnInitDialog();
    return exec();
}

QWidget* CReportExportInvoicesList::Control(int id) const {
    return findChild<QWidget*>(QString::number(id));
}

void CReportExportInvoicesList::OnInitDialog() {
    m_periods->SetTarget(this, &m_from, &m_to, [this](bool save) { UpdateData(save); });
    m_periods->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_showPayment = 1;
    m_showBasis = 0;
    UpdateData(false);
}

void CReportExportInvoicesList::UpdateData(bool saveAndValidate) {
    struct Flag {
        QCheckBox* box;
        int* member;
    };
    const Flag flags[] = {{m_costBox, &m_showCost},         {m_storeBox, &m_showStore},
                          {m_paymentBox, &m_showPayment},   {m_basisBox, &m_showBasis},
                          {m_canceledBox, &m_showCanceled}, {m_addressBox, &m_showAddress}};
    if (saveAndValidate) {
        m_from = m_fromEdit->dateTime();
        m_to = m_toEdit->dateTime();
        for (const Flag& flag : flags)
            *flag.member = flag.box->isChecked() ? 1 : 0;
        m_format = m_html->isChecked() ? 1 : 0;
        return;
    }
    m_fromEdit->setDateTime(m_from);
    m_toEdit->setDateTime(m_to);
    for (const Flag& flag : flags)
        flag.box->setChecked(*flag.member != 0);
    (m_format == 1 ? m_html : m_csv)->setChecked(true);
}

InvoiceExportOptions CReportExportInvoicesList::Options() const {
    InvoiceExportOptions options;
    options.from = m_from.date();
    options.to = m_to.date();
    options.showCost = m_showCost != 0;
    options.showStore = m_showStore != 0;
    options.showPayment = m_showPayment != 0;
    options.showBasis = m_showBasis != 0;
    options.showCanceled = m_showCanceled != 0;
    options.showAddress = m_showAddress != 0;
    return options;
}

void CReportExportInvoicesList::OnExport() {
    UpdateData(true);
    // The pickers show days: a period is compared by its days, so that one day is a period.
    if (m_from.date() > m_to.date()) {
        ShowMessageBox(u"Крайната дата е по-малка от началната."_s, mb::IconError);
        return;
    }
    const InvoiceExportOptions options = Options();
    if (m_format == 1)
        ExportHtml(options);
    else
        ExportCsv(options);
}

void CReportExportInvoicesList::ExportCsv(const InvoiceExportOptions& options) {
    // Every chosen document's row and the whole file are held in memory: a large job.
    const LargeJob job;
    // The CSV options hold for the whole export: read once, here.
    const CsvFieldOptions csvOptions = CsvFieldOptions::Read();
    QList<QStringList> rows;
    if (!ReadRows(options, &rows))
        return;
    std::optional<CCsvExport> file(std::in_place, InvoiceListExport::DefaultFileName(options, false),
                                   CBrinvastelDoc::GetDefaultCsvEncodingForExport());
    if (!file->SelectOutputPathname())
        return;
    bool saved = false;
    QString failure;
    {
        // The lines are made and the file written off the window's thread, and the rows and lines
        // freed there as well (long work of its own): the window answers.
        const QList<InvoiceExportColumn> columns = InvoiceListExport::Columns(options);
        saved = OffWindowJob::Run([&] {
            const bool written = InvoiceListExport::WriteCsv(*file, columns, rows, csvOptions);
            failure = written ? QString() : file->GetWriteFailure(u"Възникна грешка"_s);
            file.reset();
            rows = {};
            return written;
        });
    }
    if (saved)
        ShowMessageBox(u"Документите бяха експортирани успешно."_s, mb::IconInformation);
    else
        ShowMessageBox(failure, mb::IconError);
}

void CReportExportInvoicesList::ExportHtml(const InvoiceExportOptions& options) {
    const LargeJob job;
    QList<QStringList> rows;
    if (!ReadRows(options, &rows))
        return;
    std::optional<CHtmlExport> page(std::in_place, InvoiceListExport::HtmlTitle(),
                                    InvoiceListExport::HtmlSubtitle(options), 12,
                                    InvoiceListExport::DefaultFileName(options, true));
    // The page is made and written off the window's thread, and the rows and the page freed there
    // (long work of its own), so that the window answers throughout.
    const auto freePage = qScopeGuard([&page] {
        OffWindowJob::Run([&page] {
            page.reset();
            return true;
        });
    });
    const QList<InvoiceExportColumn> columns = InvoiceListExport::Columns(options);
    OffWindowJob::Run([&] {
        InvoiceListExport::FillHtml(*page, columns, rows);
        rows = {};
        return true;
    });
    // Closed meanwhile: no file is asked for.
    if (UiWait::CloseHeld(this))
        return;
    if (page->Export([](const std::function<bool()>& write) { return OffWindowJob::Run(write); }) != 1) {
        // A cancelled file dialog ends the export silently; a page that could not be written is told.
        if (!page->GetWriteFailure().isEmpty())
            ShowMessageBox(page->GetWriteFailure(), mb::IconError);
        return;
    }
    if (ShowMessageBox(u"Данните бяха експортирани успешно. Зареждане?"_s, mb::YesNo | mb::IconQuestion) ==
        mb::IdYes)
        page->Open();
}

bool CReportExportInvoicesList::ReadRows(const InvoiceExportOptions& options, QList<QStringList>* rows) {
    rows->clear();
    // The documents are read on a worker: the window keeps painting, the wait box tells how far the
    // reading has come and its Cancel ends it.
    InvoiceExportWorker worker(CBrinvastelDoc::GetDBFilePath(), options, {});
    CWaitBoxDlg waitBox;
    waitBox.Create(this);
    waitBox.SetText(WaitText);
    waitBox.EnableCancel();
    waitBox.show();
    std::vector<QStringList> taken;
    {
        const WaitCursor cursor;
        // One wait from the worker's start to its end: the operator's input stays dropped until the
        // reading has ended, what he typed in its last moment included.
        const UiWait::WaitScope waiting;
        worker.Start();
        while (worker.Result() == BackgroundWorkerCore::Running) {
            worker.Take(&taken);
            waitBox.SetProgress(worker.RowsRead(), worker.RowsTotal());
            if (waitBox.IsCancelled()) {
                worker.RequestStop();
                for (int step = 0; step < StopWaitSteps && !worker.WaitForEnd(0); ++step)
                    UiWait::Pause(StopWaitStepMs);
                return false;
            }
            if (!worker.WaitForEnd(TurnMs))
                UiWait::PumpWaitingEvents();
        }
    }
    waitBox.hide();
    if (worker.Result() != BackgroundWorkerCore::Done) {
        SqlGateway::Report(worker.RunSummary().failure);
        return false;
    }
    // The operator closed the dialog meanwhile: no file is asked for in it.
    if (UiWait::CloseHeld(this))
        return false;
    rows->reserve(qsizetype(taken.size()));
    for (QStringList& row : taken)
        rows->append(std::move(row));
    return true;
}
