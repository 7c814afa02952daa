/*
 * Asks the label and static text controls for their accessible interfaces and holds the answers
 * against what the controls draw and do. Data rows become controls through makeControl; one test
 * compares the text read, another compares character rectangles with the pixels of a grab of the
 * same control. Presses go through the action interface and arrive by way of the event loop, while
 * changes of text are counted by an AccessibilityRecorder. The style and the accessible interfaces
 * have to be installed before a control is queried, which initTestCase does.
 */
#include <QAccessible>
#include <QImage>
#include <QTest>

#include "accessibilityrecorder.h"
#include "ui/accessibility/accessibleinterfaces.h"
#include "ui/controls/label.h"
#include "ui/controls/statictext.h"
#include "ui/look/classicstyle.h"

namespace {

// Scoped, so that its enumerators do not clash with the control classes Label and StaticText,
// which are used beside them.
enum class Kind { Label, StaticText };

struct TextSample {
    Kind kind;
    QString text;
    QFont font;
    QSize fixedSize;  // wraps words within it; empty for a control sized to its text
};

// The caller owns the control, which has no parent. Only the label branch reads fixedSize, so a
// size given in a static text row has no effect.
std::unique_ptr<QWidget> makeControl(const TextSample &sample) {
    if (sample.kind == Kind::StaticText) {
        auto staticText = std::make_unique<StaticText>();
        staticText->setFont(sample.font);
        staticText->setText(sample.text);
        // extentsMatchTheInk takes any pixel unlike the background for ink, so the text needs a
        // colour that the background does not have.
        staticText->setColor(Qt::white);
        return staticText;
    }
    auto label = std::make_unique<Label>();
    label->setFont(sample.font);
    // A default QSize() is -1 by -1 and counts as empty, so rows that give no size leave the
    // label's sizing as it was made.
    if (!sample.fixedSize.isEmpty()) {
        // Auto size goes off before the resize and the text comes last, so that the text is laid
        // out within the given size instead of the label being fitted to the text.
        label->setAutoSize(false);
        label->setWordWrap(true);
        label->resize(sample.fixedSize);
    }
    label->setText(sample.text);
    label->setColor(Qt::white);
    return label;
}

QAccessibleInterface *interfaceOf(QWidget *widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// characterRect answers in screen coordinates. Only the corner needs mapping into the widget,
// since the size is the same in both. The list has one entry per character, in text order, and
// callers rely on that index.
QList<QRect> localCharacterRects(QWidget *widget) {
    QAccessibleTextInterface *const text = interfaceOf(widget)->textInterface();
    QList<QRect> rects;
    for (int i = 0; i < text->characterCount(); ++i) {
        const QRect global = text->characterRect(i);
        rects.append({widget->mapFromGlobal(global.topLeft()), global.size()});
    }
    return rects;
}

}  // namespace

// Lets Kind travel in a QVariant, as addColumn and QFETCH need. The macro has to stand outside any
// namespace, after the enum is defined.
Q_DECLARE_METATYPE(Kind)

class TextControlAccessibleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ClassicStyle::apply();
        installAccessibleInterfaces();
    }

    // Each row pairs the text given to the control with the text a screen reader should get. The
    // same ampersand is treated differently by kind: a static text takes it as a hint mark, a
    // label shows it.
    void readsTheTextAsShown_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("hint mark left out")
            << Kind::StaticText << "3. Per iniziare premi il tasto &V. "
            << "3. Per iniziare premi il tasto V. ";
        QTest::newRow("doubled ampersand is one") << Kind::StaticText << "A && B"
                                                  << "A & B";
        QTest::newRow("a lone ampersand at the end is shown") << Kind::StaticText << "Fine&"
                                                              << "Fine&";
        QTest::newRow("carriage return in a label is a line break")
            << Kind::Label
            << QString::fromUtf8(
                   "(intervallo degli operandi per +, -, e \u00D7,\r intervallo del "
                   "quoziente per \u00F7)")
            << QString::fromUtf8(
                   "(intervallo degli operandi per +, -, e \u00D7,\n intervallo del "
                   "quoziente per \u00F7)");
        // Four characters go in and three come out: the pair must not be read as two line breaks.
        QTest::newRow("CR LF is one line break") << Kind::Label << "a\r\nb"
                                                 << "a\nb";
        QTest::newRow("a label draws its ampersands") << Kind::Label << "a&b"
                                                      << "a&b";
    }
    // Catches a text read with its hint marks, or a label's line break lost or doubled.
    void readsTheTextAsShown() {
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        const auto control = makeControl({kind, text, ClassicStyle::designFont("Arial", 16), {}});
        QAccessibleInterface *const iface = interfaceOf(control.get());
        QVERIFY(iface != nullptr);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QCOMPARE(iface->text(QAccessible::Name), shown);
        QAccessibleTextInterface *const textInterface = iface->textInterface();
        QVERIFY(textInterface != nullptr);
        // Offsets count the characters read, not those set: "A && B" has six characters, but five
        // are expected here.
        QCOMPARE(textInterface->characterCount(), shown.size());
        QCOMPARE(textInterface->text(0, textInterface->characterCount()), shown);
        QCOMPARE(textInterface->selectionCount(), 0);
    }

    void extentsMatchTheInk_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QSize>("fixedSize");
        QTest::newRow("hint mark before the first letter")
            << Kind::StaticText << "&Vai" << ClassicStyle::designFont("Arial", 16, true) << QSize();
        QTest::newRow("hint mark inside, small bold")
            << Kind::StaticText << "(Premi il tasto &S per fermare il tempo.)"
            << ClassicStyle::designFont("Arial", 13, true) << QSize();
        QTest::newRow("bold italic title")
            << Kind::StaticText << "QUANTE OPERAZIONI RIESCI"
            << ClassicStyle::designFont("Lucida Sans", 19, true, true) << QSize();
        QTest::newRow("equals sign")
            << Kind::Label << "=" << ClassicStyle::designFont("MS Sans Serif", 19, true) << QSize();
        // This row has both a forced break, the carriage return, and a fixed width to wrap in, so
        // the rectangles must follow the line each character is drawn on.
        QTest::newRow("wrapped range label with a line break")
            << Kind::Label
            << QString::fromUtf8(
                   "(intervallo degli operandi per +, -, e \u00D7,\r intervallo del "
                   "quoziente per \u00F7)")
            << ClassicStyle::designFont("MS Sans Serif", 13) << QSize(297, 41);
        QTest::newRow("word wrap in a narrow label")
            << Kind::Label << "Secondi rimanenti nel gioco" << ClassicStyle::designFont("Arial", 16)
            << QSize(90, 60);
    }
    // Catches a screen magnifier or braille cursor pointing beside the letters: extents measured
    // with the hint mark, on the wrong line, or not where the text is drawn.
    void extentsMatchTheInk() {
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(QFont, font);
        QFETCH(QSize, fixedSize);
        const auto control = makeControl({kind, text, font, fixedSize});
        // The rectangles are in widget coordinates and the image is in device pixels; the two
        // agree at a device pixel ratio of 1.
        const QImage image = control->grab().toImage();
        // The bottom right pixel stands for the background, so a new row must not have text that
        // reaches that corner.
        const QColor background = image.pixelColor(image.width() - 1, image.height() - 1);
        const auto inked = [&](int x, int y) { return image.pixelColor(x, y) != background; };

        const QString shown = interfaceOf(control.get())->text(QAccessible::Name);
        // Compared in both directions: first each visible character must have ink in its
        // rectangle, then each inked pixel must lie in or beside a rectangle. The first check
        // alone would miss rectangles that cover only part of a glyph.
        const QList<QRect> rects = localCharacterRects(control.get());
        // The loop below uses one index for both the rectangles and the characters, so their
        // numbers must agree first.
        QCOMPARE(rects.size(), shown.size());
        for (int i = 0; i < rects.size(); ++i) {
            // Spaces and line breaks draw nothing, so no ink can be asked of them.
            if (shown.at(i).isSpace()) {
                continue;
            }
            // Clipping keeps pixelColor inside the image. A rectangle wholly outside becomes
            // empty, the loops do not run, and the character fails as having no ink.
            const QRect r = rects.at(i) & image.rect();
            bool ink = false;
            for (int y = r.top(); y <= r.bottom() && !ink; ++y) {
                for (int x = r.left(); x <= r.right() && !ink; ++x) {
                    ink = inked(x, y);
                }
            }
            QVERIFY2(
                ink,
                qPrintable(
                    QStringLiteral("no ink inside character %1 '%2'").arg(i).arg(shown.at(i))));
        }
        // Every drawn pixel belongs to a character; glyphs may spill a pixel or two sideways
        // (antialiasing, italic overhang), never up or down into another line.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!inked(x, y)) {
                    continue;
                }
                const bool covered = std::any_of(rects.cbegin(), rects.cend(), [&](QRect r) {
                    // A rectangle over columns 10 to 17 accepts ink in columns 8 to 19, while its
                    // rows stay as they are.
                    return r.adjusted(-2, 0, 2, 0).contains(x, y);
                });
                QVERIFY2(covered,
                         qPrintable(
                             QStringLiteral("ink at %1,%2 outside every character").arg(x).arg(y)));
            }
        }
    }

    // Catches start and stop texts that cannot be activated without a mouse.
    void pressDoesWhatAClickDoes() {
        StaticText start;
        start.setText("3. Per iniziare premi il tasto &V. ");
        QAccessibleActionInterface *const actions = interfaceOf(&start)->actionInterface();
        QVERIFY(actions != nullptr);
        // Nobody handles its clicks: nothing to press.
        QVERIFY(!actions->actionNames().contains(QAccessibleActionInterface::pressAction()));

        int clicks = 0;
        // The interface fetched before this connection is used again after it, so the list of
        // actions must follow the present connections and not those at the time of the query.
        connect(&start, &StaticText::clicked, this, [&clicks] { ++clicks; });
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        // The text has a hint mark on V, yet no key is reported for the press action.
        QVERIFY(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()).isEmpty());
        actions->doAction(QAccessibleActionInterface::pressAction());
        // Handled from the event loop, as a click is.
        QCOMPARE(clicks, 0);
        // Runs the event loop until the count is 1, and fails if that does not happen before the
        // timeout.
        QTRY_COMPARE(clicks, 1);
        QCOMPARE(start.hasFocus(), false);
    }

    // Catches a screen reader that keeps reading a text that has changed (it caches names).
    void changedTextIsSignalled() {
        // Made before the controls, so it is listening for their whole life.
        AccessibilityRecorder recorder;
        Label label;
        StaticText staticText;
        label.setText("prima");
        staticText.setText("prima");
        // Drops the events of the first texts, so that the counts below belong to the change from
        // "prima" to "dopo" alone.
        recorder.clear();
        label.setText("dopo");
        staticText.setText("dopo");
        QCOMPARE(recorder.count(QAccessible::NameChanged, &label), 1);
        QCOMPARE(recorder.count(QAccessible::NameChanged, &staticText), 1);
        QCOMPARE(interfaceOf(&label)->text(QAccessible::Name), QStringLiteral("dopo"));
        // The same text again is no change.
        label.setText("dopo");
        // The recorder was not cleared in between, so a count still at 1 means that the repeated
        // text added no event.
        QCOMPARE(recorder.count(QAccessible::NameChanged, &label), 1);
    }
};

// Supplies the application object that widgets need and runs the private slots, each test once per
// row of the _data slot that bears its name.
QTEST_MAIN(TextControlAccessibleTest)
#include "textcontrolaccessibletest.moc"
