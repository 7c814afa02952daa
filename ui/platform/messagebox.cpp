/*
 * Builds each dialog on the stack, sets it up, then runs it through ModalSession, so it lives
 * until that call returns.
 */
#include "ui/platform/messagebox.h"

#include <QWidget>

#include "ui/platform/messagedialog.h"
#include "ui/platform/modalsession.h"

void showMessageBox(QWidget *parent, const QString &text) {
    MessageDialog box(parent);
    box.setText(text);
    ModalSession::run(box);
}

QString errorBoxText(const QString &errorText) {
    // Emptiness is tested first because back() needs a character; "Full" becomes "Full." and
    // "Full?" becomes "Full?.", while "Full!" stays.
    if (!errorText.isEmpty() && errorText.back() > QLatin1Char('.')) {
        return errorText + QLatin1Char('.');
    }
    return errorText;
}

void showErrorBox(QWidget *parent, const QString &errorText) {
    MessageDialog box(parent);
    box.setIcon(QMessageBox::Critical);
    box.setText(errorBoxText(errorText));
    ModalSession::run(box);
}
