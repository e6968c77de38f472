# SQLite, cairo and pixman linked into the program where their archives are there (Debian's -dev
# packages ship them). The loader then binds none of their symbols at start-up: they were a sixth
# of its work before main (about 1,900 of 10,000 symbol lookups), with three libraries fewer to
# map. The libraries cairo itself uses stay shared, and only those it calls are linked.
# KELVARO_STATIC_DEPS=OFF, or archives missing or not linking, keeps all three shared.
# Sets KELVARO_SQLITE_LINK and KELVARO_CAIRO_LINK (what to link for each).
option(KELVARO_STATIC_DEPS "link SQLite, cairo and pixman statically where their archives link" ON)
set(KELVARO_SQLITE_LINK SQLite::SQLite3)
set(KELVARO_CAIRO_LINK PkgConfig::CAIRO)
if(NOT KELVARO_STATIC_DEPS)
  return()
endif()
find_library(KELVARO_SQLITE_ARCHIVE NAMES libsqlite3.a)
find_library(KELVARO_CAIRO_ARCHIVE NAMES libcairo.a HINTS ${CAIRO_LIBRARY_DIRS})
find_library(KELVARO_PIXMAN_ARCHIVE NAMES libpixman-1.a HINTS ${CAIRO_LIBRARY_DIRS})
if(NOT KELVARO_SQLITE_ARCHIVE OR NOT KELVARO_CAIRO_ARCHIVE OR NOT KELVARO_PIXMAN_ARCHIVE)
  message(STATUS "SQLite, cairo and pixman: shared (no archives of all three)")
  return()
endif()
# The libraries cairo's archive calls, shared, as its pkg-config file names them (pixman aside).
execute_process(COMMAND ${PKG_CONFIG_EXECUTABLE} --print-requires-private cairo
                OUTPUT_VARIABLE _requires RESULT_VARIABLE _rc OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "[<>=!]+[ \t]*[^ \t\r\n]+" "" _requires "${_requires}")
string(REGEX REPLACE "[ \t\r\n]+" ";" _requires "${_requires}")
list(REMOVE_ITEM _requires pixman-1 "")
set(_private_libs)
if(_requires)
  execute_process(COMMAND ${PKG_CONFIG_EXECUTABLE} --libs ${_requires}
                  OUTPUT_VARIABLE _private RESULT_VARIABLE _rc2 OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT _rc2 EQUAL 0)
    set(_rc ${_rc2})
  endif()
  separate_arguments(_private_libs UNIX_COMMAND "${_private}")
endif()
set(_sqlite ${KELVARO_SQLITE_ARCHIVE} m ${CMAKE_DL_LIBS} Threads::Threads)
# Only what cairo calls of those becomes a library the program loads.
set(_cairo ${KELVARO_CAIRO_ARCHIVE} ${KELVARO_PIXMAN_ARCHIVE} "-Wl,--push-state,--as-needed" ${_private_libs}
    "-Wl,--pop-state" m Threads::Threads)
if(NOT _rc EQUAL 0)
  message(STATUS "SQLite, cairo and pixman: shared (pkg-config cannot list cairo's libraries)")
  return()
endif()
include(CheckCSourceCompiles)
include(CMakePushCheckState)
cmake_push_check_state(RESET)
set(CMAKE_REQUIRED_INCLUDES ${CAIRO_INCLUDE_DIRS} ${SQLite3_INCLUDE_DIRS})
set(CMAKE_REQUIRED_LIBRARIES ${KELVARO_SQLITE_ARCHIVE} ${KELVARO_CAIRO_ARCHIVE} ${KELVARO_PIXMAN_ARCHIVE}
    ${_private_libs} m ${CMAKE_DL_LIBS} pthread)
check_c_source_compiles([[
#include <cairo.h>
#include <sqlite3.h>
int main(void) {
  sqlite3* db = 0;
  sqlite3_open(":memory:", &db);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  cairo_t* cr = cairo_create(s);
  cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return sqlite3_close(db);
}]] KELVARO_STATIC_DEPS_LINK)
cmake_pop_check_state()
if(KELVARO_STATIC_DEPS_LINK)
  add_library(kelvaro_sqlite INTERFACE)
  target_include_directories(kelvaro_sqlite SYSTEM INTERFACE ${SQLite3_INCLUDE_DIRS})
  target_link_libraries(kelvaro_sqlite INTERFACE ${_sqlite})
  add_library(kelvaro_cairo INTERFACE)
  target_include_directories(kelvaro_cairo SYSTEM INTERFACE ${CAIRO_INCLUDE_DIRS})
  target_compile_options(kelvaro_cairo INTERFACE ${CAIRO_CFLAGS_OTHER})
  target_link_libraries(kelvaro_cairo INTERFACE ${_cairo})
  set(KELVARO_SQLITE_LINK kelvaro_sqlite)
  set(KELVARO_CAIRO_LINK kelvaro_cairo)
  message(STATUS "SQLite, cairo and pixman: linked into the program")
else()
  message(STATUS "SQLite, cairo and pixman: shared (their archives do not link here)")
endif()
