# SPDX-License-Identifier: GPL-3.0-or-later
# The window tests: programs over the support library and the window tests' main, each run on
# Qt's offscreen platform, on a screen of 1280 x 1024 pixels, unless a desktop is asked for.
# A folder makes its programs with add_window_tests and names the runs, of those below, that
# each has; runs of its own it adds itself.

set(screens ${CMAKE_CURRENT_LIST_DIR}/screens)
set(x_desktop ${PROJECT_SOURCE_DIR}/tools/x-desktop.sh)
set(on_wayland ${CMAKE_CURRENT_LIST_DIR}/on-wayland.sh)
set(dark ${CMAKE_CURRENT_LIST_DIR}/under-a-dark-theme.sh)

# add_window_tests(NAME SOURCES FILE... RUNS RUN...)
function(add_window_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;RUNS")
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE window_test_main)
    foreach(run IN LISTS arg_RUNS)
        cmake_language(CALL window_test_run_${run} ${name})
    endforeach()
endfunction()

# The tests that start a desktop of their own, X or Wayland, for GTK's themes or for the
# windows themselves; the others run on the offscreen platform, wherever the program is built.
# On X, xkbcommon reads the keymap's names with strndup from buffers that need no final NUL,
# as strndup allows; AddressSanitizer's strict string checks would report each one.
function(window_test_on_x test)
    set_tests_properties(${test} PROPERTIES LABELS desktop
        ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::strict_string_checks=0")
endfunction()
# Qt 6.4's Wayland client keeps its protocol objects until the process ends and never frees
# them; the leak check of the same tests is made on the offscreen runs.
function(window_test_on_wayland test)
    set_tests_properties(${test} PROPERTIES LABELS desktop)
    if(LEARN_ENGLISH_SANITIZE)
        set_tests_properties(${test} PROPERTIES
            ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
    endif()
endfunction()

# Each test on its own, on the offscreen platform.
function(window_test_run_offscreen program)
    gtest_discover_tests(${program} DISCOVERY_TIMEOUT 30)
endfunction()

# The same windows at 200 % scaling: twice the device pixels, the same look.
function(window_test_run_at_200_percent program)
    add_test(NAME ${program}_at_200_percent COMMAND ${program})
    set_tests_properties(${program}_at_200_percent PROPERTIES ENVIRONMENT
        "QT_SCALE_FACTOR=2;QT_QPA_PLATFORM=offscreen:configfile=${screens}/2560x2048.json")
endfunction()

# Where the font engine does not embolden a face that has no bold, the buttons do it.
function(window_test_run_without_synthesised_bold program)
    add_test(NAME ${program}_without_synthesised_bold COMMAND ${program})
    set_tests_properties(${program}_without_synthesised_bold PROPERTIES
        ENVIRONMENT QT_NO_SYNTHESIZED_BOLD=1)
endfunction()

# The colours stay ours under the desktop themes that pupils have (under-a-dark-theme.sh):
# GTK's platform theme with a dark GTK theme chosen by the environment; and, in the second
# run, chosen by GTK's settings, KDE's dark colours, which reach only windows on X, and a dark
# widget style.
function(window_test_run_under_a_dark_gtk_theme program)
    add_test(NAME ${program}_under_a_dark_gtk_theme
        COMMAND ${dark} gtk-environment $<TARGET_FILE:${program}>)
    set_tests_properties(${program}_under_a_dark_gtk_theme PROPERTIES LABELS desktop)
endfunction()
function(window_test_run_under_dark_themes program)
    add_test(NAME ${program}_under_dark_gtk_settings
        COMMAND ${dark} gtk-settings $<TARGET_FILE:${program}>)
    set_tests_properties(${program}_under_dark_gtk_settings PROPERTIES LABELS desktop)
    add_test(NAME ${program}_under_a_dark_kde_colour_scheme
        COMMAND ${dark} kde $<TARGET_FILE:${program}>)
    window_test_on_x(${program}_under_a_dark_kde_colour_scheme)
    add_test(NAME ${program}_under_a_dark_style COMMAND ${dark} style $<TARGET_FILE:${program}>)
endfunction()

# Small screens: every window whole inside the work area, drawn smaller where it has to be,
# and no smaller, and its captions still fitting. On X desktops with a panel of 44 pixels at
# the bottom, and on the offscreen platform, which has no panel. At 200 % the laptops' screens
# leave the menu, the first window shown, little room or just enough for it and its frame.
function(window_test_run_on_small_screens program)
    foreach(desktop "1366x768;1;laptop" "1366x768;2;laptop_at_200_percent"
                    "1280x800;2;small_laptop_at_200_percent"
                    "1920x1080;1.5;full_hd_at_150_percent" "1920x1080;2;full_hd_at_200_percent")
        list(GET desktop 0 size)
        list(GET desktop 1 scale)
        list(GET desktop 2 name)
        add_test(NAME ${program}_${name}_with_a_panel
            COMMAND ${x_desktop} $<TARGET_FILE:${program}>)
        set_tests_properties(${program}_${name}_with_a_panel PROPERTIES ENVIRONMENT
            "X_DESKTOP_SCREEN=${size};QT_SCALE_FACTOR=${scale};TEST_PANEL_HEIGHT=44")
        window_test_on_x(${program}_${name}_with_a_panel)
    endforeach()
    add_test(NAME ${program}_full_hd_at_150_percent_offscreen COMMAND ${program})
    set_tests_properties(${program}_full_hd_at_150_percent_offscreen PROPERTIES ENVIRONMENT
        "QT_SCALE_FACTOR=1.5;QT_QPA_PLATFORM=offscreen:configfile=${screens}/1920x1080.json")
endfunction()

# Real input on a real desktop, sent through an X server of its own and its window manager.
function(window_test_run_on_an_x_desktop program)
    add_test(NAME ${program}_on_an_x_desktop COMMAND ${x_desktop} $<TARGET_FILE:${program}>)
    window_test_on_x(${program}_on_an_x_desktop)
endfunction()

# The same windows on a Wayland desktop, as sway shows them. What shows of each window is
# checked on the desktops and screens where it can be cut, by tests of their own.
function(window_test_run_on_wayland program)
    add_test(NAME ${program}_on_wayland COMMAND ${on_wayland} $<TARGET_FILE:${program}>)
    window_test_on_wayland(${program}_on_wayland)
endfunction()
