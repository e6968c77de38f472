# The browser build's libraries: built for WebAssembly into KELVARO_WEB_PREFIX by
# scripts/web/libs.sh, plus the header-only ones (glm, tweeny, stb) from Debian's packages.
# Each ends up as the same target the desktop build links, so no folder's CMakeLists.txt differs.
set(KELVARO_WEB_PREFIX "" CACHE PATH "Where scripts/web/libs.sh installed the WebAssembly libraries")
if(NOT KELVARO_WEB_PREFIX OR NOT EXISTS "${KELVARO_WEB_PREFIX}/include")
  message(FATAL_ERROR "The browser build needs -DKELVARO_WEB_PREFIX=<folder> with the libraries of scripts/web/libs.sh (got \"${KELVARO_WEB_PREFIX}\")")
endif()
set(KELVARO_WEB_HEADERS "/usr/include" CACHE PATH "Where glm, tweeny and stb's headers are (Debian's packages)")

# Emscripten's toolchain looks only inside its own system root; the prefix is searched too.
list(APPEND CMAKE_FIND_ROOT_PATH "${KELVARO_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${KELVARO_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${KELVARO_WEB_PREFIX}/lib/pkgconfig:${KELVARO_WEB_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# A library of the prefix as an imported target: its static archive and the prefix's headers.
function(kelvaro_web_library target archive)
  set(_file "${KELVARO_WEB_PREFIX}/lib/${archive}")
  if(NOT EXISTS "${_file}")
    message(FATAL_ERROR "The browser build misses ${_file} (run scripts/web/libs.sh ${KELVARO_WEB_PREFIX})")
  endif()
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${_file}"
    INTERFACE_INCLUDE_DIRECTORIES "${KELVARO_WEB_PREFIX}/include;${ARGN}")
endfunction()

kelvaro_web_library(SDL2::SDL2 libSDL2.a "${KELVARO_WEB_PREFIX}/include/SDL2")
kelvaro_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
kelvaro_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a)
kelvaro_web_library(box2d::box2d libbox2d.a)
kelvaro_web_library(SQLite::SQLite3 libsqlite3.a)
target_link_libraries(SDL2_mixer::SDL2_mixer INTERFACE SDL2::SDL2)
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE SDL2::SDL2)

# FreeType (under SDL2_ttf) and cairo with pixman (and what they need) through their pkg-config
# files in the prefix, linked statically.
find_package(PkgConfig REQUIRED)
pkg_check_modules(KELVARO_WEB_FREETYPE REQUIRED freetype2)
target_link_directories(SDL2_ttf::SDL2_ttf INTERFACE ${KELVARO_WEB_FREETYPE_STATIC_LIBRARY_DIRS})
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE ${KELVARO_WEB_FREETYPE_STATIC_LIBRARIES})
pkg_check_modules(KELVARO_WEB_CAIRO REQUIRED cairo)
add_library(PkgConfig::CAIRO INTERFACE IMPORTED)
target_include_directories(PkgConfig::CAIRO INTERFACE ${KELVARO_WEB_CAIRO_STATIC_INCLUDE_DIRS})
target_link_directories(PkgConfig::CAIRO INTERFACE ${KELVARO_WEB_CAIRO_STATIC_LIBRARY_DIRS})
target_link_libraries(PkgConfig::CAIRO INTERFACE ${KELVARO_WEB_CAIRO_STATIC_LIBRARIES})

# The header-only libraries: only their own folders, never the host's whole include folder.
set(_headers "${CMAKE_BINARY_DIR}/web-headers")
foreach(_dir glm tweeny stb)
  if(NOT EXISTS "${KELVARO_WEB_HEADERS}/${_dir}")
    message(FATAL_ERROR "The browser build needs ${KELVARO_WEB_HEADERS}/${_dir} (Debian's libglm-dev, libtweeny-dev, libstb-dev)")
  endif()
  file(MAKE_DIRECTORY "${_headers}")
  file(CREATE_LINK "${KELVARO_WEB_HEADERS}/${_dir}" "${_headers}/${_dir}" SYMBOLIC)
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${_headers}")
set(TWEENY_INCLUDE_DIR "${_headers}")
set(STB_INCLUDE_DIR "${_headers}")
# No threads in the page: the work of stand-ins runs on the main thread (BesideWork).
add_library(Threads::Threads INTERFACE IMPORTED)
