#include "ui/pages/bustapagapage.h"

#include "tax/payslip_curve.h"
#include "tax/visible.h"
#include "ui/pages/bustapagapage_curve.h"
#include "ui/platform/localesettings.h"
#include "ui/print/errorwords.h"
#include "ui/widgets/access/announcer.h"
#include "ui/widgets/boxes/guardedconnect.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/utf8.h"

#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

namespace ui {

namespace {

const QString kNone = QStringLiteral("nessuna");
// The plot's description after the marginal rate: the cliffs are read line by line in
// TestoGradini, not as one blob at the plot.
const QString kCurveHint = QStringLiteral("Il netto e l'aliquota marginale effettiva contro la "
                                          "RAL; i gradini, numerati come sulla curva, sono "
                                          "nella casella Gradini.");
const QString kNoComparison = QStringLiteral("nessuno");

QString typed(const QLineEdit* box)
{
    return fromUtf8(tax::visibleText(box->text().toStdString()));
}

std::optional<double> number(const QLineEdit* box)
{
    return tax::tryParseStrict(box->text().toStdString(), localeSettings());
}

// A typed amount of euros from 0 to ten million, in cents.
std::optional<tax::Cents> euros(const QLineEdit* box, double least, QString& error,
                                const QString& what)
{
    const std::optional<double> v = number(box);
    if (!v) {
        error = what + QStringLiteral(" \"") + typed(box) +
                QStringLiteral("\" non è un numero: scrivere solo cifre, senza punti delle "
                               "migliaia.");
        return std::nullopt;
    }
    if (!(*v >= least && *v * 100.0 <= double(tax::kMaxPayslipCents))) {
        error = what + QStringLiteral(" va da ") +
                fromUtf8(tax::limitText(least, localeSettings())) +
                QStringLiteral(" a 10.000.000 €.");
        return std::nullopt;
    }
    return std::llround(*v * 100.0);
}

} // namespace

BustaPagaPage::BustaPagaPage(const std::filesystem::path& programFolder, QWidget* parent)
    : QWidget(parent), programFolder_(programFolder)
{
    setObjectName(QStringLiteral("BustaPaga"));
    build();
    tax::PayslipYears read = tax::readPayslipYears(programFolder_ / "bustapaga",
                                                   programFolder_ / "tabelle", localeSettings());
    years_ = std::move(read.years);
    for (const tax::PayslipRules& rules : years_)
        ComboBoxAnno->addItem(QString::number(rules.anno));
    ComboBoxConfrontoAnno->addItem(kNoComparison);
    for (const tax::PayslipRules& rules : years_)
        ComboBoxConfrontoAnno->addItem(QString::number(rules.anno));
    // The latest year, against the one before it.
    ComboBoxAnno->setCurrentIndex(ComboBoxAnno->count() - 1);
    ComboBoxConfrontoAnno->setCurrentIndex(std::max(0, ComboBoxConfrontoAnno->count() - 2));
    fillRegions();
    connectControls();
    TabellaPassi->viewport()->installEventFilter(this);
    ricalcola();
    for (const std::string& notice : read.notices)
        MessageBox::show(fromUtf8(notice));
}

BustaPagaPage::~BustaPagaPage() = default;

void BustaPagaPage::connectControls()
{
    // What the user changes is told where the focus stays: a pick at once, typing once it
    // pauses (Enter at once). A pick by the arrows names its entry first: Orca does not speak a
    // closed drop-down's new entry.
    const auto told = [this](const QComboBox* box) {
        announce(this, box->accessibleName() + u' ' + box->currentText() + QStringLiteral(". ") +
                           summary());
    };
    connectGuarded(ComboBoxAnno, &QComboBox::activated, this, [this, told] {
        ComboBoxAnnoChange();
        told(ComboBoxAnno);
    });
    for (QComboBox* box : {ComboBoxMensilita, ComboBoxRegione, ComboBoxConfrontoAnno})
        connectGuarded(box, &QComboBox::activated, this, [this, box, told] {
            ricalcola();
            told(box);
        });
    for (QLineEdit* edit : {EditRAL, EditGiorni, EditComunale, EditSogliaComunale, EditFinoA}) {
        connectGuarded(edit, &QLineEdit::textEdited, this, [this] {
            ricalcola();
            announceAfterPause(this, summary());
        });
        connectGuarded(edit, &QLineEdit::returnPressed, this, [this] { announcePendingNow(this); });
    }
    connectGuarded(ButtonCopiaBusta, &QPushButton::clicked, this,
                   [this] { ButtonCopiaBustaClick(); });
    connectGuarded(ButtonStampaBusta, &QPushButton::clicked, this,
                   [this] { ButtonStampaBustaClick(); });
}

const tax::PayslipRules* BustaPagaPage::year(const QComboBox* box) const
{
    const int anno = box->currentText().toInt();
    for (const tax::PayslipRules& rules : years_)
        if (rules.anno == anno)
            return &rules;
    return nullptr;
}

void BustaPagaPage::fillRegions()
{
    const QString kept = ComboBoxRegione->currentText();
    ComboBoxRegione->clear();
    ComboBoxRegione->addItem(kNone);
    if (const tax::PayslipRules* rules = year(ComboBoxAnno)) {
        // Read afresh on each choice of the year, so that a file added meanwhile shows.
        tax::RegionList list = tax::readRegions(programFolder_ / "bustapaga" / "regioni",
                                                rules->anno, localeSettings());
        for (const std::string& notice : list.notices)
            MessageBox::show(fromUtf8(notice));
        for (const tax::RegionRules& region : list.regions)
            ComboBoxRegione->addItem(fromUtf8(region.nome));
        regions_[rules->anno] = std::move(list.regions);
    }
    ComboBoxRegione->setCurrentIndex(std::max(0, ComboBoxRegione->findText(kept)));
}

void BustaPagaPage::ComboBoxAnnoChange()
{
    fillRegions();
    ricalcola();
}

// The region chosen, as its file for the year of `rules`; none when that year has no file of it.
std::optional<tax::RegionRules> BustaPagaPage::region(const tax::PayslipRules& rules)
{
    if (ComboBoxRegione->currentIndex() <= 0)
        return std::nullopt;
    const QString name = ComboBoxRegione->currentText();
    auto known = regions_.find(rules.anno);
    if (known == regions_.end())
        known = regions_
                    .emplace(rules.anno, tax::readRegions(programFolder_ / "bustapaga" / "regioni",
                                                          rules.anno, localeSettings())
                                             .regions)
                    .first;
    for (const tax::RegionRules& r : known->second)
        if (fromUtf8(r.nome) == name)
            return r;
    return std::nullopt;
}

std::optional<BustaPagaPage::Inputs> BustaPagaPage::read(QString& error) const
{
    const tax::PayslipRules* rules = year(ComboBoxAnno);
    if (!rules) {
        error = QStringLiteral("Nessuna regola: la cartella bustapaga non ha un file di regole "
                               "che si possa usare.");
        return std::nullopt;
    }
    Inputs in;
    const std::optional<tax::Cents> ral = euros(EditRAL, 0.0, error, QStringLiteral("La RAL"));
    if (!ral)
        return std::nullopt;
    in.input.ral = *ral;
    in.input.mensilita = ComboBoxMensilita->currentIndex() == 1 ? 14 : 13;
    const std::optional<double> giorni = number(EditGiorni);
    if (!giorni || *giorni < 1.0 || *giorni > 365.0 || *giorni != std::floor(*giorni)) {
        error = QStringLiteral("I giorni di lavoro \"") + typed(EditGiorni) +
                QStringLiteral("\" non vanno: un numero intero da 1 a 365.");
        return std::nullopt;
    }
    in.input.giorni = int(*giorni);
    const std::optional<double> comunale = number(EditComunale);
    const double most = double(rules->comunale.massima) / 10000.0; // percent
    if (!comunale || *comunale < 0.0 || *comunale > most) {
        error = QStringLiteral("L'addizionale comunale \"") + typed(EditComunale) +
                QStringLiteral("\" non va: un'aliquota in percento da 0 a ") +
                fromUtf8(tax::percentText(rules->comunale.massima, localeSettings())) +
                QStringLiteral(" (") + fromUtf8(rules->comunale.fonte) + QStringLiteral(").");
        return std::nullopt;
    }
    in.input.comunale = std::llround(*comunale * 10000.0);
    const std::optional<tax::Cents> soglia =
        euros(EditSogliaComunale, 0.0, error, QStringLiteral("La soglia di esenzione"));
    if (!soglia)
        return std::nullopt;
    in.input.sogliaComunale = *soglia;
    const std::optional<tax::Cents> upper =
        euros(EditFinoA, 1.0, error, QStringLiteral("La RAL più alta della curva"));
    if (!upper)
        return std::nullopt;
    in.upper = *upper;
    return in;
}

void BustaPagaPage::ricalcola()
{
    QString error;
    const std::optional<Inputs> in = read(error);
    setLabelText(LabelErroreBusta, error);
    lines_.clear();
    marginal_.reset();
    if (!in) {
        showLines();
        setLabelText(LabelMargine, QString());
        ChartBustaPaga->setMarked(std::nullopt);
        ChartBustaPaga->setAccessibleDescription(kCurveHint);
        return;
    }
    const tax::PayslipRules& rules = *year(ComboBoxAnno);
    regionShown_ = region(rules);
    tax::PayslipInput input = in->input;
    input.region = regionShown_ ? &*regionShown_ : nullptr;
    const tax::Locale locale = localeSettings();
    lines_ = tax::payslipLines(tax::computePayslip(rules, input), rules, locale);
    marginal_ = tax::marginalOf(rules, input);
    showLines();
    setLabelText(LabelMargine, fromUtf8(tax::marginalText(*marginal_, locale)));

    std::vector<CurveSeries> series{{QString::number(rules.anno), rules, regionShown_, input}};
    const tax::PayslipRules* compared = year(ComboBoxConfrontoAnno);
    if (compared && compared->anno != rules.anno)
        series.push_back({QString::number(compared->anno), *compared, region(*compared), input});
    // The curve is computed again only for a change besides the RAL, which only moves its mark.
    const auto sameCurve = [&] {
        if (ChartBustaPaga->upper() != in->upper || ChartBustaPaga->seriesCount() != series.size())
            return false;
        for (std::size_t i = 0; i < series.size(); ++i) {
            const CurveSeries& a = ChartBustaPaga->series(i);
            const CurveSeries& b = series[i];
            if (a.rules.anno != b.rules.anno || a.base.mensilita != b.base.mensilita ||
                a.base.giorni != b.base.giorni || a.base.comunale != b.base.comunale ||
                a.base.sogliaComunale != b.base.sogliaComunale ||
                a.region.has_value() != b.region.has_value() ||
                (a.region && a.region->nome != b.region->nome))
                return false;
        }
        return true;
    };
    if (!sameCurve()) {
        ChartBustaPaga->setUpper(in->upper);
        ChartBustaPaga->setSeries(std::move(series));
        QString text;
        for (std::size_t s = 0; s < ChartBustaPaga->seriesCount(); ++s) {
            const std::vector<tax::Cliff>& cliffs = ChartBustaPaga->cliffs(s);
            text += (s ? QStringLiteral("\n") : QString()) + QStringLiteral("Gradini ") +
                    ChartBustaPaga->series(s).name +
                    (s == 0 ? QStringLiteral(" (righe numerate):")
                            : QStringLiteral(" (tacche in "
                                             "basso):"));
            if (cliffs.empty())
                text += QStringLiteral("\nnessuno fino a ") +
                        fromUtf8(tax::euroText(double(in->upper) / 100.0, locale));
            for (std::size_t i = 0; i < cliffs.size(); ++i)
                text += QStringLiteral("\n%1. ").arg(i + 1) +
                        fromUtf8(tax::cliffText(cliffs[i], locale));
        }
        TestoGradini->setPlainText(text);
    }
    ChartBustaPaga->setMarked(input.ral);
    ChartBustaPaga->setAccessibleDescription(LabelMargine->text() + QStringLiteral(". ") +
                                             kCurveHint);
}

QString BustaPagaPage::summary() const
{
    if (lines_.empty())
        return LabelErroreBusta->text();
    QString text;
    for (const tax::PayslipLine& line : lines_)
        if (line.label == "Netto annuo" || line.label == "Netto mensile")
            text += fromUtf8(line.label) + u' ' + fromUtf8(line.value) + QStringLiteral(", ");
    text.chop(2);
    return text + QStringLiteral(". ") + LabelMargine->text() + u'.';
}

QString BustaPagaPage::testoCopia() const
{
    if (lines_.empty())
        return LabelErroreBusta->text();
    const tax::Locale locale = localeSettings();
    std::vector<tax::CurveYear> years;
    for (std::size_t s = 0; s < ChartBustaPaga->seriesCount(); ++s)
        years.push_back({&ChartBustaPaga->series(s).rules, ChartBustaPaga->series(s).base});
    return fromUtf8(tax::payslipLinesText(lines_, locale)) + LabelMargine->text() +
           QStringLiteral("\n\n") +
           fromUtf8(tax::payslipCurveText(years, ChartBustaPaga->upper(), locale));
}

QStringList BustaPagaPage::righeStampa() const
{
    QStringList rows{QStringLiteral("BUSTA PAGA ") + ComboBoxAnno->currentText()};
    if (lines_.empty())
        return rows << LabelErroreBusta->text();
    rows << QStringLiteral("Mensilità ") + ComboBoxMensilita->currentText() +
                QStringLiteral(", giorni di lavoro ") + EditGiorni->text() +
                QStringLiteral(", regione ") + ComboBoxRegione->currentText() +
                QStringLiteral(", addizionale comunale ") + EditComunale->text() +
                QStringLiteral(" %");
    for (const tax::PayslipLine& line : lines_) {
        rows << fromUtf8(line.label) + QStringLiteral(": ") + fromUtf8(line.value) +
                    QStringLiteral(" (") + fromUtf8(line.source) + u')';
        for (const std::string& detail : line.details)
            rows << QStringLiteral("    ") + fromUtf8(detail);
    }
    rows << LabelMargine->text() << QString();
    rows << TestoGradini->toPlainText().split(u'\n');
    return rows;
}

void BustaPagaPage::ButtonCopiaBustaClick()
{
    QGuiApplication::clipboard()->setText(testoCopia());
    announce(this, QStringLiteral("Passi e curva copiati"));
}

void BustaPagaPage::ButtonStampaBustaClick()
{
    try {
        if (const std::optional<QString> sent = asked_.printRows(this, righeStampa()))
            announce(this, *sent);
    } catch (const print::Error& e) {
        ErrorBox::show(print::italianText(e));
    }
}

void BustaPagaPage::changeEvent(QEvent* event)
{
    // New regional settings: every text written again in them.
    if (event->type() == QEvent::LocaleChange)
        runHandler([this] {
            ChartBustaPaga->setSeries({}); // the cliffs' texts too
            ricalcola();
        });
    // The window's zoom changes the fonts: the rows are measured again once all have theirs.
    if (event->type() == QEvent::FontChange)
        QMetaObject::invokeMethod(
            this, [this] { runHandler([this] { place(); }); }, Qt::QueuedConnection);
    QWidget::changeEvent(event);
}

bool BustaPagaPage::eventFilter(QObject* watched, QEvent* event)
{
    // The zoom and the window give the table its size: its columns follow.
    if (watched == TabellaPassi->viewport() && event->type() == QEvent::Resize)
        runHandler([this] { place(); });
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
