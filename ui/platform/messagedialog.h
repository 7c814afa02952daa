#pragma once

#include <QDialog>
#include <QMessageBox>

class QLabel;
class QPushButton;
class QScreen;

// A box with a text and one "OK" button, captioned with the application's title, a transient
// child of its parent's window. Enter, Esc and the close box all close it like OK.
class MessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageDialog(QWidget *parent = nullptr);

    // A carriage return in text starts a new line.
    void setText(const QString &text);
    QString text() const;

    void setIcon(QMessageBox::Icon icon);

    // However it is closed: sent while the box is still on the screen.
    void done(int result) override;

signals:
    void closing();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The screen that shows the parent's window.
    QScreen *hostScreen() const;

    QLabel *m_iconLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QPushButton *m_okButton = nullptr;
};
