#pragma once

#include <QIcon>

// The program's icon: a lightning bolt under "1+2", one 32 x 32 image in 256 colours.
QIcon applicationIcon();
