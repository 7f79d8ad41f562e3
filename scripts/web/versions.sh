# The Debian source packages the web build's libraries are built from, pinned (bookworm).
# A change here (or to the build recipe) makes a new library cache.
KW_WEB_SOURCES=(
  libsdl2=2.26.5+dfsg-1
  libsdl2-ttf=2.20.1+dfsg-2
  libsdl2-mixer=2.6.2+dfsg-2
  mpg123=1.31.2-1+deb12u1
  freetype=2.12.1+dfsg-5+deb12u4
  zlib=1:1.2.13.dfsg-1+deb12u1
  libpng1.6=1.6.39-2+deb12u6
  libjpeg-turbo=1:2.1.5-2
  fmtlib=9.1.0+ds1-2
  sqlite3=3.40.1-2+deb12u2
)
# The compiler they and the game are built with.
KW_WEB_EMSCRIPTEN=3.1.6
