#pragma once

// A control that sizes itself to its content (text and font), keeping its position.
class ContentSized {
public:
    virtual ~ContentSized() = default;
    virtual void fitToContent() = 0;
};
