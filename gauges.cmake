# Every deliverable: its file name, its sources and its resources. Both builds
# read this list.
#
#   add_gauge(<file name> SOURCES <files...> BITMAPS <id> <bmp> ...)
#
# Bitmap files are under resources/, ids are the resource ids the gauge's
# records name.
