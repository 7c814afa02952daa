#include <QAccessible>
#include <QTest>
#include <QWidget>

#include "engine/drillgame.h"
#include "ui/accessibility/accessibleinterfaces.h"
#include "ui/accessibility/accessiblerelations.h"
#include "ui/controls/classiclook.h"
#include "ui/controls/editfield.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/statictext.h"

namespace {

QAccessibleInterface *interfaceOf(QWidget *widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// The interfaces `widget` names for `relation`.
QList<QAccessibleInterface *> related(QWidget *widget, QAccessible::Relation relation) {
    QList<QAccessibleInterface *> result;
    for (const auto &[other, kind] : interfaceOf(widget)->relations(relation)) {
        result.append(other);
    }
    return result;
}

// A caption beside a box, as the window shows them.
struct CaptionedBox {
    QWidget window;
    StaticText *caption = new StaticText(&window);
    EditBox *box;

    explicit CaptionedBox(EditBox *editBox) : box(editBox) {
        box->setParent(&window);
        caption->setText("&Massimo");
        box->move(100, 0);
        box->resize(60, box->height());
        accessibility::setLabel(box, caption);
    }
};

}  // namespace

class EditBoxAccessibleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ClassicLook::apply();
        installAccessibleInterfaces();
    }

    // Catches a box read as "edit, 12" with nothing to tell which box it is.
    void captionNamesTheBox() {
        CaptionedBox shown(new SpinEdit(engine::HighRules));
        static_cast<SpinEdit *>(shown.box)->setValue(12);
        QAccessibleInterface *const box = interfaceOf(shown.box);
        QCOMPARE(box->role(), QAccessible::EditableText);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Massimo"));
        QCOMPARE(box->text(QAccessible::Value), QStringLiteral("12"));
        QCOMPARE(related(shown.box, QAccessible::Label), {interfaceOf(shown.caption)});
        QCOMPARE(related(shown.caption, QAccessible::Labelled), {box});
        // Relations go one way each: the box labels nothing, the caption is labelled by nothing.
        QVERIFY(related(shown.box, QAccessible::Labelled).isEmpty());
        QVERIFY(related(shown.caption, QAccessible::Label).isEmpty());

        // A name of its own wins over the caption, which then labels the box no more: screen
        // readers would read the caption instead of the name, or both. Without it, the caption
        // names the box again.
        shown.box->setAccessibleName("12 + 7 =");
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("12 + 7 ="));
        QVERIFY(related(shown.box, QAccessible::Label).isEmpty());
        QVERIFY(related(shown.caption, QAccessible::Labelled).isEmpty());
        shown.box->setAccessibleName(QString());
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Massimo"));
        QCOMPARE(related(shown.box, QAccessible::Label), {interfaceOf(shown.caption)});
        QCOMPARE(related(shown.caption, QAccessible::Labelled), {box});
    }

    void readOnlyOrEditable_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("answer box") << false;
        QTest::newRow("count box") << true;
    }
    // Catches a screen reader offered to edit a box that only shows, or a box edited behind its
    // back.
    void readOnlyOrEditable() {
        QFETCH(bool, readOnly);
        EditBox box;
        box.setReadOnly(readOnly);
        box.setText("12");
        QAccessibleInterface *const iface = interfaceOf(&box);
        QCOMPARE(bool(iface->state().readOnly), readOnly);
        QCOMPARE(bool(iface->state().editable), !readOnly);
        QAccessibleEditableTextInterface *const editable = iface->editableTextInterface();
        QVERIFY(editable != nullptr);
        editable->insertText(2, "3");
        QCoreApplication::sendPostedEvents();
        QCOMPARE(box.text(), readOnly ? QStringLiteral("12") : QStringLiteral("123"));
        editable->deleteText(0, 1);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(box.text(), readOnly ? QStringLiteral("12") : QStringLiteral("23"));
    }

    // Catches text from a screen reader written past the box's own filter: it is typed, one
    // character at a time, and the range box refuses what the keyboard could not type into it.
    void textIsTypedThroughTheBoxFilter() {
        SpinEdit box(engine::HighRules);
        box.setText("12");
        int refused = 0;
        connect(&box, &SpinEdit::characterRefused, [&refused] { ++refused; });
        QAccessibleEditableTextInterface *const editable =
            interfaceOf(&box)->editableTextInterface();
        QAccessibleInterface *const iface = interfaceOf(&box);

        editable->replaceText(0, 2, "5a0");
        QCOMPARE(box.text(), QStringLiteral("12"));  // nothing before the event loop runs
        QCoreApplication::sendPostedEvents();
        QCOMPARE(box.text(), QStringLiteral("50"));
        QCOMPARE(refused, 1);

        iface->setText(QAccessible::Value, "x");
        QCoreApplication::sendPostedEvents();
        QCOMPARE(box.text(), QStringLiteral("50"));
        QCOMPARE(refused, 2);
    }

    // Catches a screen reader that reads or points at something other than what the box shows.
    void textCaretSelectionAndExtents() {
        QWidget window;
        auto *box = new EditBox(&window);
        box->setFont(ClassicLook::designFont("Arial", 24, true));
        box->setGeometry(40, 20, 200, box->height());
        box->setText("12 + 7");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleTextInterface *const text = interfaceOf(box)->textInterface();
        QCOMPARE(text->characterCount(), 6);
        QCOMPARE(text->text(3, 4), QStringLiteral("+"));

        box->setSelection(1, 3);
        QCOMPARE(text->selectionCount(), 1);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(start, 1);
        QCOMPARE(end, 4);
        text->setCursorPosition(2);
        QCOMPARE(box->cursorPosition(), 2);
        QCOMPARE(text->selectionCount(), 0);

        const QRect boxOnScreen(box->mapToGlobal(QPoint()), box->size());
        int previousLeft = boxOnScreen.left() - 1;
        for (int i = 0; i < text->characterCount(); ++i) {
            const QRect r = text->characterRect(i);
            QVERIFY(boxOnScreen.contains(r));
            QVERIFY(r.left() > previousLeft);
            previousLeft = r.left();
            QCOMPARE(text->offsetAtPoint(r.center()), i);
        }
        // The first character starts at the box's left edge: no margin, as drawn.
        QVERIFY(qAbs(text->characterRect(0).left() - boxOnScreen.left()) <= 2);
    }
};

QTEST_MAIN(EditBoxAccessibleTest)
#include "editfieldaccessibletest.moc"
