#include <QAccessible>
#include <QTest>
#include <QWidget>

#include "engine/drillgame.h"
#include "ui/accessibility/accessibleinterfaces.h"
#include "ui/accessibility/accessiblerelations.h"
#include "ui/controls/editfield.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/statictext.h"
#include "ui/look/classicstyle.h"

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

// A caption beside a field, as the window shows them.
struct CaptionedField {
    QWidget window;
    StaticText *caption = new StaticText(&window);
    EditField *field;

    explicit CaptionedField(EditField *editField) : field(editField) {
        field->setParent(&window);
        caption->setText("&Massimo");
        field->move(100, 0);
        field->resize(60, field->height());
        accessibility::setLabel(field, caption);
    }
};

}  // namespace

class EditFieldAccessibleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        ClassicStyle::apply();
        installAccessibleInterfaces();
    }

    // Catches a field read as "edit, 12" with nothing to tell which field it is.
    void captionNamesTheField() {
        CaptionedField shown(new SpinEdit(engine::HighRules));
        static_cast<SpinEdit *>(shown.field)->setValue(12);
        QAccessibleInterface *const field = interfaceOf(shown.field);
        QCOMPARE(field->role(), QAccessible::EditableText);
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Massimo"));
        QCOMPARE(field->text(QAccessible::Value), QStringLiteral("12"));
        QCOMPARE(related(shown.field, QAccessible::Label), {interfaceOf(shown.caption)});
        QCOMPARE(related(shown.caption, QAccessible::Labelled), {field});
        // Relations go one way each: the field labels nothing, the caption is labelled by nothing.
        QVERIFY(related(shown.field, QAccessible::Labelled).isEmpty());
        QVERIFY(related(shown.caption, QAccessible::Label).isEmpty());

        // A name of its own wins over the caption.
        shown.field->setAccessibleName("12 + 7 =");
        QCOMPARE(field->text(QAccessible::Name), QStringLiteral("12 + 7 ="));
    }

    void readOnlyOrEditable_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("answer field") << false;
        QTest::newRow("count field") << true;
    }
    // Catches a screen reader offered to edit a field that only shows, or one edited behind its
    // back.
    void readOnlyOrEditable() {
        QFETCH(bool, readOnly);
        EditField field;
        field.setReadOnly(readOnly);
        field.setText("12");
        QAccessibleInterface *const iface = interfaceOf(&field);
        QCOMPARE(bool(iface->state().readOnly), readOnly);
        QCOMPARE(bool(iface->state().editable), !readOnly);
        QAccessibleEditableTextInterface *const editable = iface->editableTextInterface();
        QVERIFY(editable != nullptr);
        editable->insertText(2, "3");
        QCoreApplication::sendPostedEvents();
        QCOMPARE(field.text(), readOnly ? QStringLiteral("12") : QStringLiteral("123"));
        editable->deleteText(0, 1);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(field.text(), readOnly ? QStringLiteral("12") : QStringLiteral("23"));
    }

    // Catches text from a screen reader written past the field's own filter: it is typed, one
    // character at a time, and the range field refuses what the keyboard could not type into it.
    void textIsTypedThroughTheFieldFilter() {
        SpinEdit field(engine::HighRules);
        field.setText("12");
        int refused = 0;
        // The range field's own handler, as its window binds it.
        field.setOnKeyPress([&field, &refused](unsigned char &key) {
            if (!field.takes(key)) {
                key = 0;
                ++refused;
            }
        });
        QAccessibleEditableTextInterface *const editable =
            interfaceOf(&field)->editableTextInterface();
        QAccessibleInterface *const iface = interfaceOf(&field);

        editable->replaceText(0, 2, "5a0");
        QCOMPARE(field.text(), QStringLiteral("12"));  // nothing before the event loop runs
        QCoreApplication::sendPostedEvents();
        QCOMPARE(field.text(), QStringLiteral("50"));
        QCOMPARE(refused, 1);

        iface->setText(QAccessible::Value, "x");
        QCoreApplication::sendPostedEvents();
        QCOMPARE(field.text(), QStringLiteral("50"));
        QCOMPARE(refused, 2);
    }

    // Catches a screen reader that reads or points at something other than what the field shows.
    void textCaretSelectionAndExtents() {
        QWidget window;
        auto *field = new EditField(&window);
        field->setFont(ClassicStyle::designFont("Arial", 24, true));
        field->setGeometry(40, 20, 200, field->height());
        field->setText("12 + 7");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleTextInterface *const text = interfaceOf(field)->textInterface();
        QCOMPARE(text->characterCount(), 6);
        QCOMPARE(text->text(3, 4), QStringLiteral("+"));

        field->setSelection(1, 3);
        QCOMPARE(text->selectionCount(), 1);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(start, 1);
        QCOMPARE(end, 4);
        text->setCursorPosition(2);
        QCOMPARE(field->cursorPosition(), 2);
        QCOMPARE(text->selectionCount(), 0);

        const QRect fieldOnScreen(field->mapToGlobal(QPoint()), field->size());
        int previousLeft = fieldOnScreen.left() - 1;
        for (int i = 0; i < text->characterCount(); ++i) {
            const QRect r = text->characterRect(i);
            QVERIFY(fieldOnScreen.contains(r));
            QVERIFY(r.left() > previousLeft);
            previousLeft = r.left();
            QCOMPARE(text->offsetAtPoint(r.center()), i);
        }
        // The first character starts at the field's left edge: no margin, as drawn.
        QVERIFY(qAbs(text->characterRect(0).left() - fieldOnScreen.left()) <= 2);
    }
};

QTEST_MAIN(EditFieldAccessibleTest)
#include "editfieldaccessibletest.moc"
