#pragma once

#include "ui/accessibility/textcontrolaccessible.h"

class StaticText;

// A StaticText read as it is drawn: its one line without the "&" hint marks. One that reports its
// clicks to a handler also offers the press action, which does what a click does.
class StaticTextAccessible : public TextControlAccessible {
public:
    explicit StaticTextAccessible(StaticText *staticText);

    ShownText shownText() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    StaticText *staticText() const;
};
