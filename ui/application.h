#pragma once

// Application-wide settings that must be made before the application object exists.
void prepareApplication();
