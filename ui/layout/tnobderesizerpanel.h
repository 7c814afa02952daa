#pragma once

#include "ui/controls/bevelpanel.h"
#include "ui/look/fontresolution.h"

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QSize>

class ContentSized;

// A plain panel that keeps every widget of its tree at fixed fractions of its parent's client area
// and every font, in whole points, at a fixed fraction of its widget's own client area. It rescales
// when, and only when, its own size changes while active. Points are counted at the resolution of
// the panel's screen when the ratios are recorded.
//
// A widget's client area is where its children go and by which its font is scaled: inside the edge
// of a control that draws one (a ClientArea), else its contentsRect(); its children's bounds are
// taken relative to the client's top left corner. For the panels, which have no contents margins,
// that is the full rect. A control that sizes itself to its content stops at a panel's bevel. Left
// out of the tree, with everything below them: windows (popups and dialogs parented inside) and
// Qt's private helpers that their owner places itself (children named "qt_...", such as a
// QSpinBox's line edit or a scroll area's viewport, line-edit icon buttons, focus frames).
class TNoBDEResizerPanel : public BevelPanel {
    Q_OBJECT
public:
    explicit TNoBDEResizerPanel(QWidget *parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);
    // On, every rescale first records the ratios again from the current bounds and fonts.
    bool allowChanges() const { return m_allowChanges; }
    void setAllowChanges(bool allow);
    // The client size the panel's children are placed for, until the first rescale. Empty until
    // set; the first rescale then leaves the panel's own children where they are.
    QSize designSize() const { return m_designSize; }
    void setDesignSize(const QSize &size);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Ratios {
        QPointer<QWidget> widget;
        const QObject *parent = nullptr;
        ContentSized *contentSized = nullptr;
        quint32 pass = 0;
        bool hasBounds = false;
        float left = 0, top = 0, width = 0, height = 0;
        bool hasFont = false;
        float fontByWidth = 0, fontByHeight = 0;
    };

    QSize laidOutSize() const;
    void rescale();
    void recordTree(QWidget *parent, const QRect &parentClient, qsizetype &visited);
    void applyTree(QWidget *parent, const QRect &parentClient);

    QHash<const QObject *, Ratios> m_ratios;
    FontResolution m_fontResolution;
    QSize m_designSize;
    QSize m_laidOutSize;
    quint32 m_pass = 0;
    bool m_active = true;
    bool m_allowChanges = false;
    bool m_rescaling = false;
};
