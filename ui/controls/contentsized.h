#pragma once

// A control that sizes itself to its content (text and font), keeping its position.
class ContentSized {
public:
    virtual ~ContentSized() = default;
    // Lets the control take any bounds until it fits its content again: a layout that scales it
    // places it first and fits it to its new font after.
    virtual void releaseFit() {}
    virtual void fitToContent() = 0;
};
