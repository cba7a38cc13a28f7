// The model viewer (see viewer/viewer_app.h for its keys).
#include "viewer/viewer_app.h"

int main(int argc, char** argv) { return RunViewer(argc - 1, argv + 1); }
