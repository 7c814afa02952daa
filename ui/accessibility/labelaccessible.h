#pragma once

#include "ui/accessibility/textcontrolaccessible.h"

class Label;

// A Label read as it is drawn: one text line per line break or wrapped line, each a cell high.
class LabelAccessible : public TextControlAccessible {
public:
    explicit LabelAccessible(Label *label);

    ShownText shownText() const override;

private:
    const Label *label() const;
};
