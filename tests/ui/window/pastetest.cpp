// Ten megabytes of digits pasted into each field, by each way text gets in: the field keeps the
// beginning, no longer than Qt can lay out again at every blink of the caret, and a screen reader
// reads no more than that.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <string_view>

#include "ui/controls/editfield.h"
#include "ui/controls/spinedit.h"
#include "windowtestsupport.h"

namespace {

// The field's limit, far longer than any number the game reads.
constexpr int FieldLimit = 1000;
// Ten megabytes; a hundred thousand characters where each is typed through the window's rules
// one after the other, which is enough to be cut, and lasts a hundredth as long.
constexpr int PasteLength = 10 * 1000 * 1000;
constexpr int TypedLength = 100 * 1000;

enum class Channel {
    CtrlV,
    ShiftInsert,
    MiddleButton,
    InputMethod,
    ScreenReaderInsert,
    ScreenReaderSetText,
};

QAccessibleInterface *interfaceOf(QWidget *widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// Pastes `text` into `field`, which has the focus, as `channel` brings it.
void paste(Channel channel, EditField *field, const QString &text) {
    switch (channel) {
        case Channel::CtrlV:
            QApplication::clipboard()->setText(text);
            // With the control character the keyboard sends for it.
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_V, QString(QChar(0x16)),
                                Qt::ControlModifier);
            break;
        case Channel::ShiftInsert:
            QApplication::clipboard()->setText(text);
            QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Channel::MiddleButton:
            QApplication::clipboard()->setText(text, QClipboard::Selection);
            QTest::mouseClick(field, Qt::MiddleButton, {}, field->rect().center());
            break;
        case Channel::InputMethod: {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(field, &commit);
            break;
        }
        case Channel::ScreenReaderInsert: {
            QAccessibleInterface *iface = interfaceOf(field);
            iface->editableTextInterface()->insertText(iface->textInterface()->cursorPosition(),
                                                       text);
            break;
        }
        case Channel::ScreenReaderSetText:
            interfaceOf(field)->setText(QAccessible::Value, text);
            break;
    }
    QCoreApplication::sendPostedEvents();
}

}  // namespace

Q_DECLARE_METATYPE(Channel)

class PasteTest : public QObject {
    Q_OBJECT
    ApplicationAsStarted m_application;

private slots:
    void aHugePasteIsCutAtTheLimit_data() {
        QTest::addColumn<Channel>("channel");
        QTest::addColumn<QString>("target");
        const std::pair<Channel, const char *> channels[] = {
            {Channel::CtrlV, "Ctrl+V"},
            {Channel::ShiftInsert, "Shift+Insert"},
            {Channel::MiddleButton, "middle button"},
            {Channel::InputMethod, "input method"},
            {Channel::ScreenReaderInsert, "screen reader insert"},
            {Channel::ScreenReaderSetText, "screen reader text"},
        };
        // The answer field in a game, where it takes digits; the range fields before one. Ctrl+V
        // types its control character, which the answer field refuses with a box, pasting nothing.
        for (const auto &[channel, name] : channels) {
            for (const char *target : {"AnsEdt", "LowEdt", "HighEdt"}) {
                if (channel == Channel::CtrlV && target == std::string_view("AnsEdt")) {
                    continue;
                }
                QTest::addRow("%s into %s", name, target) << channel << QString(target);
            }
        }
    }

    // Catches a field that takes a paste whole: ten megabytes kept one core busy as long as the
    // field had the focus.
    void aHugePasteIsCutAtTheLimit() {
        QFETCH(Channel, channel);
        QFETCH(QString, target);
        if (channel == Channel::MiddleButton && !QApplication::clipboard()->supportsSelection()) {
            QSKIP("no selection to paste from on this platform (the desktop tests paste it)");
        }
        ShownWindow shown;
        TForm1 &form = *shown.form;
        if (target == QLatin1String("AnsEdt")) {
            typeKey(Qt::Key_V);
            QVERIFY(form.Timer1->isActive());
        }
        auto *field = form.findChild<EditField *>(target);
        field->setFocus(Qt::TabFocusReason);  // selects the text, which the paste replaces
        QCOMPARE(QApplication::focusWidget(), field);

        const bool typed = channel == Channel::InputMethod ||
                           channel == Channel::ScreenReaderInsert ||
                           channel == Channel::ScreenReaderSetText;
        const int length = typed ? TypedLength : PasteLength;
        QString digits(length, QLatin1Char('0'));
        for (int i = 0; i < length; i += 7) {
            digits[i] = QLatin1Char('1' + i % 9);
        }
        // A screen reader inserts at the caret, after the text; the others replace it.
        const QString kept = channel == Channel::ScreenReaderInsert ? field->text() : QString();
        paste(channel, field, digits);

        const QString expected = (kept + digits).left(FieldLimit);
        QAccessibleTextInterface *read = interfaceOf(field)->textInterface();
        QCOMPARE(read->characterCount(), FieldLimit);
        QCOMPARE(read->text(0, FieldLimit), expected);
        QCOMPARE(field->text(), expected);
    }

    // Every number the game reads fits, with room to spare, however it is written.
    void everyNumberFits_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("smallest decimal") << QStringLiteral("-2147483648");
        QTest::newRow("smallest hexadecimal") << QStringLiteral("-0x80000000");
        QTest::newRow("leading blanks and zeros")
            << QString(400, QLatin1Char(' ')) + QString(400, QLatin1Char('0')) + "42";
    }
    void everyNumberFits() {
        QFETCH(QString, text);
        ShownWindow shown;
        TForm1 &form = *shown.form;
        form.LowEdt->setFocus(Qt::TabFocusReason);
        paste(Channel::CtrlV, form.LowEdt, text);
        QCOMPARE(form.LowEdt->text(), text);
    }
};

QTEST_MAIN(PasteTest)
#include "pastetest.moc"
