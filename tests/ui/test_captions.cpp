// Every caption of every page shows whole at the scale factor this process runs at, at every
// zoom of the window. ctest runs
// this suite once per scale (QT_SCALE_FACTOR 1, 1.5 and 2), so the window really paints at that
// device pixel ratio. Each caption (label, check box, button, tab, the header's line) is drawn as
// its style draws it, with the control's font, at that ratio, into an image without any clip; its
// ink must lie inside the rectangle the style gives the text (which clips it) within the
// control's own, inside its parent's inner edge (a panel's bevel is not room) and under no
// sibling painted above it.

#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"
#include "ui/curve/curveplot.h"
#include "ui/pages/curvepage.h"
#include "ui/pages/esercizipage.h"
#include "ui/pages/exercisetrial.h"
#include "ui/platform/programfolder.h"
#include "ui/widgets/choosers/tabledropdown.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/zoom/zoom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// A caption as its control lays it out; rectangles in the control's coordinates.
struct Caption
{
    QWidget* control = nullptr;
    QString name;
    QString text;
    QRect textRect;
    int flags = 0;
    QRect room;          // the control's own rectangle, or a tab's
    bool clipped = true; // to its text rectangle; a label's text only to the label
};

// Where the caption's ink may go: the style clips it to its text rectangle, a label to itself.
QRect roomOf(const Caption& caption)
{
    return caption.clipped ? caption.textRect.intersected(caption.room) : caption.room;
}

Caption labelCaption(QLabel* label)
{
    int flags = int(label->alignment());
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    // Where QLabel starts its text: an indent moves a left-aligned text in.
    QRect text = label->contentsRect();
    if (label->indent() > 0 && (label->alignment() & Qt::AlignLeft))
        text.setLeft(text.left() + label->indent());
    return {label, label->objectName(), label->text(), text, flags, label->rect(), false};
}

Caption checkCaption(QCheckBox* check)
{
    QStyleOptionButton option;
    option.initFrom(check);
    option.text = check->text();
    const QRect text = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    return {
        check,        check->objectName(), check->text(), text, Qt::AlignLeft | Qt::AlignVCenter,
        check->rect()};
}

Caption buttonCaption(QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect text =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return {button, button->objectName(), button->text(), text, Qt::AlignCenter, button->rect()};
}

Caption tabCaption(QTabBar* bar, int index)
{
    QStyleOptionTab option;
    option.initFrom(bar);
    option.rect = bar->tabRect(index);
    option.text = bar->tabText(index);
    option.shape = bar->shape();
    if (index == bar->currentIndex())
        option.state |= QStyle::State_Selected;
    const QRect text = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
    return {bar,
            QStringLiteral("tab \"%1\"").arg(bar->tabText(index)),
            bar->tabText(index),
            text,
            Qt::AlignCenter,
            option.rect};
}

Caption panelCaption(ui::Panel* panel)
{
    return {panel,           panel->objectName(), panel->caption(), panel->contentsRect(),
            Qt::AlignCenter, panel->rect()};
}

// The rectangle of the caption's ink in device pixels of the control, drawn at `ratio`, the
// pixels at least 40 % covered.
QRect inkOf(const Caption& caption, qreal ratio)
{
    constexpr int kMargin = 64; // logical pixels around, for text that overflows
    QRect area = caption.textRect.united(caption.control->rect())
                     .adjusted(-kMargin, -kMargin, kMargin, kMargin);
    area.moveTopLeft({area.left() & ~1, area.top() & ~1}); // whole device pixels at 1.5
    QImage image(area.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(-area.topLeft());
        painter.setFont(caption.control->font());
        QPalette black = caption.control->palette();
        for (const auto role : {QPalette::WindowText, QPalette::ButtonText})
            black.setColor(role, Qt::black);
        caption.control->style()->drawItemText(
            &painter, caption.textRect, caption.flags | Qt::TextShowMnemonic | Qt::TextDontClip,
            black, true, caption.text, QPalette::WindowText);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(line[x]) < 153)
                ink |= QRect(x, y, 1, 1);
    }
    return ink.translated(area.topLeft() * ratio);
}

// A device-pixel rectangle in logical coordinates, each edge on the centre of its outer pixels.
QRectF logical(const QRect& device, qreal ratio)
{
    return {QPointF(device.left() + 0.5, device.top() + 0.5) / ratio,
            QPointF(device.right() + 0.5, device.bottom() + 0.5) / ratio};
}

QString edges(const QRectF& r)
{
    return QStringLiteral("%1..%2 across, %3..%4 down")
        .arg(r.left(), 0, 'f', 1)
        .arg(r.right(), 0, 'f', 1)
        .arg(r.top(), 0, 'f', 1)
        .arg(r.bottom(), 0, 'f', 1);
}

// What is wrong with the caption at `ratio`, or nothing: the ink outside the control's room or
// its parent's inner edge, or under a later sibling. Coordinates in the parent's.
QString fault(const Caption& caption, qreal ratio)
{
    const QRect device = inkOf(caption, ratio);
    if (device.isEmpty())
        return caption.name + QStringLiteral(": no ink drawn for \"") + caption.text + '"';
    QWidget* parent = caption.control->parentWidget();
    const QPoint at = caption.control->pos();
    const QRectF ink = logical(device, ratio).translated(at);
    const QRect room = roomOf(caption).translated(at).intersected(parent->contentsRect());
    const QString where =
        QStringLiteral("%1 \"%2\": ink %3").arg(caption.name, caption.text, edges(ink));
    if (ink.left() < room.left() || ink.right() > room.left() + room.width() ||
        ink.top() < room.top() || ink.bottom() > room.top() + room.height())
        return where + QStringLiteral(", room %1 (its text's and %2's inner edge)")
                           .arg(edges(QRectF(room)), parent->objectName());
    const QObjectList& siblings = parent->children();
    for (auto i = siblings.indexOf(caption.control) + 1; i < siblings.size(); ++i) {
        auto* above = qobject_cast<QWidget*>(siblings[i]);
        if (above && above->isVisible() && !qobject_cast<QLabel*>(above) &&
            QRectF(above->geometry()).intersects(ink))
            return where + QStringLiteral(", under ") + above->objectName();
    }
    return {};
}

// Where a tab bar shows its tabs: the bar less its scroll arrows, when it has them.
QRect tabsShown(const QTabBar* bar)
{
    QRect shown = bar->rect();
    for (const QToolButton* arrow : bar->findChildren<QToolButton*>()) {
        if (!arrow->isVisible())
            continue;
        if (arrow->geometry().center().x() > shown.center().x())
            shown.setRight(std::min(shown.right(), arrow->x() - 1));
        else
            shown.setLeft(std::max(shown.left(), arrow->geometry().right() + 1));
    }
    return shown;
}

// The captions that show on the current page, with the tabs and the header's line. A bar
// narrower than its tabs scrolls them: a tab it has scrolled past its edge or under its arrows is
// out of view, not cut; the current tab is always one it shows.
QList<Caption> shownCaptions(T_PRINCIPALE& window)
{
    QList<Caption> captions{panelCaption(window.Panel1)};
    QTabBar* tabs = window.PageControl1->tabBar();
    const QRect shown = tabsShown(tabs);
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect tab = tabs->tabRect(i);
        if (i == tabs->currentIndex() ||
            (tab.left() >= shown.left() && tab.right() <= shown.right()))
            captions << tabCaption(tabs, i);
    }
    QWidget* page = window.PageControl1->currentWidget();
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            captions << labelCaption(label);
    for (QCheckBox* check : page->findChildren<QCheckBox*>())
        if (check->isVisible())
            captions << checkCaption(check);
    for (QPushButton* button : page->findChildren<QPushButton*>())
        if (button->isVisible())
            captions << buttonCaption(button);
    return captions;
}

QStringList faults(const QList<Caption>& captions, qreal ratio)
{
    QStringList found;
    for (const Caption& caption : captions)
        if (const QString f = fault(caption, ratio); !f.isEmpty())
            found << f;
    return found;
}

} // namespace

class CaptionTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;
    qreal scale_ = 1.0;

    T_PRINCIPALE& w() { return *started_->window; }

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    void initTestCase()
    {
        bool given = false;
        scale_ = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
        if (!given)
            scale_ = 1.0;
    }

    // The window paints at the scale of this ctest entry, at its designed size.
    void windowPaintsAtTheScale()
    {
        QCOMPARE(w().devicePixelRatioF(), scale_);
        QCOMPARE(w().size(), QSize(884, 666));
        QCOMPARE(w().grab().size(), QSize(884, 666) * scale_);
    }

    // A cut caption is found: wider than its check box, past a panel's bevel, under an edit box.
    void cutCaptionsAreFound()
    {
        ui::Panel panel(Qt::green);
        panel.setObjectName(QStringLiteral("panel"));
        panel.setGeometry(0, 0, 113, 60);
        auto* narrow = ui::makeCheck(&panel, "narrow", {4, 4, 60, 17},
                                     QStringLiteral("Contributi previdenziali"), {});
        auto* pastBevel = ui::makeLabel(&panel, "pastBevel", {6, 24, 106, 15},
                                        QStringLiteral("CALCOLA PERCENTUALE"), {12, true});
        auto* covered =
            ui::makeLabel(&panel, "covered", {4, 40, 60, 15}, QStringLiteral("IMPORTO"));
        ui::makeEdit(&panel, "edit", {40, 38, 40, 20}, QStringLiteral("0"), {});
        auto* fits = ui::makeLabel(&panel, "fits", {4, 24, 40, 15}, QStringLiteral("OK"));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const QStringList found = faults({checkCaption(narrow), labelCaption(pastBevel),
                                          labelCaption(covered), labelCaption(fits)},
                                         scale_);
        QVERIFY2(found.size() == 3, qPrintable(found.join("; ")));
        QVERIFY2(found[0].startsWith("narrow ") && found[0].contains("room"), qPrintable(found[0]));
        QVERIFY2(found[1].startsWith("pastBevel ") && found[1].contains("panel's inner edge"),
                 qPrintable(found[1]));
        QVERIFY2(found[2].startsWith("covered ") && found[2].endsWith("under edit"),
                 qPrintable(found[2]));
    }

    // Every page, opened in turn, as the window starts and after a pupil's run, at every zoom
    // (Ctrl++ from 100 %, the zoom set before the run).
    void everyCaptionShowsWhole_data()
    {
        QTest::addColumn<bool>("afterRun");
        QTest::addColumn<int>("zoom");
        for (int zoom = ui::Zoom::kLeast; zoom <= ui::Zoom::kMost; zoom += ui::Zoom::kStep) {
            QTest::addRow("at start, %d %%", zoom) << false << zoom;
            QTest::addRow("after a run, %d %%", zoom) << true << zoom;
        }
    }
    void everyCaptionShowsWhole()
    {
        QFETCH(bool, afterRun);
        QFETCH(int, zoom);
        auto* zooming = w().findChild<ui::Zoom*>();
        QVERIFY(zooming);
        while (zooming->percent() < zoom)
            QTest::keyClick(&w(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(zooming->percent(), zoom);
        if (afterRun) {
            // Everything ticked and totalled, then the list's largest income typed.
            for (QCheckBox* check : w().Panel3->findChildren<QCheckBox*>())
                QTest::mouseClick(check, Qt::LeftButton);
            QTest::mouseClick(w().Button1, Qt::LeftButton);
            QLineEdit* income = w().ComboBoxReddito->lineEdit();
            income->selectAll();
            QTest::keyClicks(income, QStringLiteral("10000000"));
            QVERIFY(started_->boxes.boxes().empty());
        }
        QStringList found;
        QTabWidget* pages = w().PageControl1;
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            QApplication::processEvents();
            for (const QString& f : faults(shownCaptions(w()), w().devicePixelRatioF()))
                found << pages->tabText(i) + QStringLiteral(": ") + f;
        }
        QVERIFY(pages->count() >= 4);
        QVERIFY2(found.isEmpty(),
                 qPrintable(QStringLiteral("at scale %1, zoom %2 %, cut: ").arg(scale_).arg(zoom) +
                            found.join(QStringLiteral("; "))));
    }

    // "Prova"'s marks of answers it cannot read, the longest it writes, show whole beside the
    // longest questions at every zoom: a mark wraps in the room left, no part of it past the
    // questions' view.
    void trialMarksShowWhole_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("zoomedFirst"); // before the page and the trial are made
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("mark"); // of the first question, an amount in euros
        for (int zoom = ui::Zoom::kLeast; zoom <= ui::Zoom::kMost; zoom += ui::Zoom::kStep) {
            for (const bool first : {false, true}) {
                const char* when = first ? "the trial made after" : "the trial made before";
                QTest::addRow("%d %%, %s, no number", zoom, when) << zoom << first << "3.10.5"
                                                                  << "Non è un numero scritto bene";
                QTest::addRow("%d %%, %s, a rate for euros", zoom, when)
                    << zoom << first << "12 %"
                    << "Scritto con %: qui va un importo in euro, senza %";
            }
        }
    }
    void trialMarksShowWhole()
    {
        QFETCH(int, zoom);
        QFETCH(bool, zoomedFirst);
        QFETCH(QString, answer);
        QFETCH(QString, mark);
        if (zoomedFirst)
            w().findChild<ui::Zoom*>()->setPercent(zoom);
        w().PageControl1->setCurrentWidget(w().TabSheetEsercizi);
        ui::EserciziPage& page = *w().Esercizi;
        QTest::mouseClick(page.ButtonProva, Qt::LeftButton);
        w().findChild<ui::Zoom*>()->setPercent(zoom);
        ui::ExerciseTrial& trial = *page.Prova;
        for (QLineEdit* box : trial.answerBoxes())
            QTest::keyClicks(box, answer);
        QTest::mouseClick(trial.ButtonControlla, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(started_->boxes.boxes().empty());
        QWidget* view = trial.Domande->viewport();
        QStringList found;
        QCOMPARE(trial.marks().front()->text(), mark);
        for (QLabel* shown : trial.marks()) {
            if (const QString f = fault(labelCaption(shown), w().devicePixelRatioF()); !f.isEmpty())
                found << f;
            const QRect on(shown->mapTo(view, QPoint(0, 0)), shown->size());
            if (on.right() >= view->width())
                found << QStringLiteral("%1 ends at %2 in a view %3 px wide")
                             .arg(shown->objectName())
                             .arg(on.right())
                             .arg(view->width());
        }
        QCOMPARE(trial.Domande->horizontalScrollBar()->maximum(), 0);
        QVERIFY2(found.isEmpty(),
                 qPrintable(QStringLiteral("at scale %1, zoom %2 %, cut: ").arg(scale_).arg(zoom) +
                            found.join(QStringLiteral("; "))));
    }

    // The curve page's table with a second table loaded: every header line and every value
    // fits its column, and the columns fit the table, with no horizontal scroll bar; a long
    // table name is shortened in its header and whole in its tooltip.
    void curveTableShowsWholeWithASecondTable_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("header");
        QTest::newRow("2026, up to 100000") << "IRPEF 2026.ini"
                                            << "100000"
                                            << "Imposta lorda\nIRPEF 2026";
        QTest::newRow("2026, up to the third limit") << "IRPEF 2026.ini"
                                                     << "10000000"
                                                     << "Imposta lorda\nIRPEF 2026";
        QTest::newRow("a long name")
            << "Proposta di riforma della classe terza B.ini"
            << "100000" << QStringLiteral("Imposta lorda\nProposta di r\u2026");
    }
    void curveTableShowsWholeWithASecondTable()
    {
        QFETCH(QString, file);
        QFETCH(QString, upper);
        QFETCH(QString, header);
        started_->folder.addFile(file, "[Scaglioni]\nLimite1=28000\nLimite2=50000\n"
                                       "Limite3=10000000\n[Aliquote]\nAliquota1=23E-2\n"
                                       "Aliquota2=33E-2\nAliquota3=43E-2\n");
        w().PageControl1->setCurrentWidget(w().TabSheetCurva);
        ui::CurvePage& page = *w().CurvaImposte;
        page.EditRedditoMassimo->setText(upper);
        QTest::mouseClick(page.ButtonDisegna, Qt::LeftButton);
        const QString path = started_->folder.path() + file;
        page.setTablePicker([path](QWidget*, const std::filesystem::path&, const QString&) {
            return ui::nativePath(path);
        });
        QTest::keyClick(page.ComboBoxConfronto, Qt::Key_End);    // "Altro file...", selected
        QTest::keyClick(page.ComboBoxConfronto, Qt::Key_Return); // opens the chooser
        QVERIFY(started_->boxes.boxes().empty());

        QTableView* table = page.TabellaCurva;
        const QAbstractItemModel* model = table->model();
        QHeaderView* columns = table->horizontalHeader();
        QCOMPARE(model->columnCount(), 6);
        QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), header);
        QCOMPARE(model->headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Imposta lorda ") + QFileInfo(file).completeBaseName());
        const int headerMargin = 2 * table->style()->pixelMetric(QStyle::PM_HeaderMargin);
        const int cellMargin =
            2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
        QStringList cut;
        for (int c = 0; c < model->columnCount(); ++c) {
            const int room = columns->sectionSize(c);
            for (const QString& line :
                 model->headerData(c, Qt::Horizontal).toString().split(QLatin1Char('\n')))
                if (columns->fontMetrics().horizontalAdvance(line) + headerMargin > room)
                    cut << QStringLiteral("header \"%1\" in %2 px").arg(line).arg(room);
            for (int r = 0; r < model->rowCount(); ++r) {
                const QString text = model->index(r, c).data().toString();
                const int width = table->fontMetrics().horizontalAdvance(text);
                if (width + cellMargin > room)
                    cut << QStringLiteral("\"%1\" (%2 px) in %3 px").arg(text).arg(width).arg(room);
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
        QTRY_VERIFY2(columns->length() <= table->viewport()->width(),
                     qPrintable(QStringLiteral("%1 px of columns in %2")
                                    .arg(columns->length())
                                    .arg(table->viewport()->width())));
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        // The plot, the readout and the button beside the table, inside the page.
        QVERIFY(page.ChartCurva->geometry().right() < table->geometry().left());
        QCOMPARE(page.LabelLettura->geometry().right(), page.ChartCurva->geometry().right());
        QCOMPARE(page.ButtonCopiaTabella->x(), table->x());
        QVERIFY(table->geometry().right() < page.width());
        QVERIFY(page.ChartCurva->width() >= 400);
    }
};

SUITE_MAIN(CaptionTests)

#include "test_captions.moc"
