#include "ui/platform/applicationicon.h"

QIcon applicationIcon() {
    // The image is compiled into a static library, whose resources the linker would drop unless
    // they are registered by name.
    static const bool registered = [] {
        Q_INIT_RESOURCE(calcolampo);
        return true;
    }();
    Q_UNUSED(registered);
    QIcon icon;
    icon.addFile(QStringLiteral(":/calcolampo/calcolampo-32.png"), QSize(32, 32));
    return icon;
}
