#pragma once

#include <QWidget>

#include "engine/drillgame.h"
#include "runtime/randomgenerator.h"
#include "ui/gamewindowadapter.h"
#include "ui/input/keypreview.h"
#include "ui/windowcontrols.h"
#include "ui/windowdesign.h"

class AlertPlayer;

// The game's one window: it builds its controls at their designed places (ui/windowdesign.cpp),
// owns them under the program's fixed names (WindowControls) and binds their events to the game
// (GameWindowAdapter). Every character typed into the window reaches FormKeyPress first, wherever
// the focus is: an edit field asks the window (KeyPreview) before its own handler, and keys on the
// controls that take no text come up to the window. The window and its event handlers keep the
// program's fixed names.
class TForm1 : public QWidget, public KeyPreview, public WindowControls {
    Q_OBJECT
public:
    static constexpr QSize DesignClientSize = ::DesignClientSize;
    static constexpr QPoint RestoredPosition = ::RestoredPosition;
    static constexpr int DesignDpi = ::DesignDpi;

    explicit TForm1(AlertPlayer &alerts, QWidget *parent = nullptr);

    const engine::DrillGame &game() const { return m_gameWindow.game(); }
    runtime::RandomGenerator &random() { return m_gameWindow.random(); }
    // The game as the window's events run it; a test runs Timer1's tick through it.
    GameWindowAdapter &gameWindow() { return m_gameWindow; }
    bool activated() const { return m_activated; }

    // Done once, at creation (scaleDesignToScreen).
    void scaleToScreenResolution(int dpi);

    // Event handlers of the window itself, named after the event: the program's fixed names.
    void FormActivate();
    void FormResize();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void setTabOrder();
    void bindEvents();

    // Before the controls: their events reach it until they go.
    GameWindowAdapter m_gameWindow;
    bool m_activated = false;
};
