// Leaks the sanitizer should not report: fontconfig loses a few bytes while
// parsing its configuration files, in every program that asks it for a
// font. The sanitizer runtime looks this function up in the program itself,
// so every executable that uses the host or the GDI stand-in's fonts
// compiles this file in.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// ...and not list the suppressions it used at every exit.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
