# Every deliverable: its file name, its sources and its resources. Both builds
# read this list.
#
#   add_gauge(<file name> SOURCES <files...> BITMAPS <id> <bmp> <W>x<H> ...)
#
# Bitmap files are under resources/; ids are the resource ids the gauge's
# records name; W x H is the size in pixels the gauge is drawn for.
