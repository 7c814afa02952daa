#pragma once

// Application-wide settings that must be made before the application object exists.
void prepareApplication();

// The program's identity, look and accessibility for the application object; call right after
// creating it, before any window exists.
void configureApplication();
