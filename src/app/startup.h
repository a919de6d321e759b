#pragma once

// Creates the four forms in their order and runs the message loop until the main window closes.
int RunTagmill(int argc, char** argv);

// The four forms, created in order; DestroyForms frees them in reverse.
void CreateForms();
void DestroyForms();
