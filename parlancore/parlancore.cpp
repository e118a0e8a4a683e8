// The library's own version string, for programs and crash reports.
extern "C" const char* parlancoreVersion() { return "0.1.0"; }
