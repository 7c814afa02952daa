/*
 * Reports the one line a StaticText shows and, while that text is clickable, a press action.
 * Listing and performing the action each ask isClickable() again, so a list fetched earlier does
 * not guarantee that a later press goes through.
 */
#include "ui/accessibility/statictextaccessible.h"

#include <QTextLayout>
#include <QtMath>

#include "ui/accessibility/accessiblerequest.h"
#include "ui/controls/statictext.h"

StaticTextAccessible::StaticTextAccessible(StaticText *staticText)
    : TextControlAccessible(staticText) {}

StaticText *StaticTextAccessible::staticText() const {
    return static_cast<StaticText *>(widget());
}

// Laid out as the one-line, top-left aligned text that StaticText::paintEvent draws.
TextControlAccessible::ShownText StaticTextAccessible::shownText() const {
    const StaticText *const shown = staticText();
    ShownText result{StaticText::shownText(shown->text()), {}};
    QTextLayout layout(result.text, shown->font(), shown);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setPosition(QPointF(0, 0));
    }
    // The line was given no width, so ending the layout sets the whole text on one line; its
    // height is read only afterwards.
    layout.endLayout();
    result.characters = characterRects(layout, line.isValid() ? qCeil(line.height()) : 0);
    return result;
}

QStringList StaticTextAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (staticText()->isClickable()) {
        names.prepend(pressAction());
    }
    return names;
}

// What a click does.
void StaticTextAccessible::doAction(const QString &actionName) {
    // The tests run in order: performAction() is reached only for a press on clickable text, and
    // whatever it declines goes to the base class.
    if (actionName != pressAction() || !staticText()->isClickable() ||
        !accessibility::performAction(staticText(), actionName)) {
        QAccessibleWidget::doAction(actionName);
    }
}

QStringList StaticTextAccessible::keyBindingsForAction(const QString &actionName) const {
    // The underlined letter is only a hint: no shortcut presses the text.
    if (actionName == pressAction()) {
        return {};
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
