# The program's art is drawn as pixel-art sources in assets/ and turned into the image-list
# bitmap and the icon at build time.
set(KANPYON_ART_SOURCES "")
