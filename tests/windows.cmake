# The unit tests built for Windows, each test file a program of its own, run under Wine through
# CMAKE_CROSSCOMPILING_EMULATOR (one ctest per program: discovering every case under Wine would
# start Wine hundreds of times). The list is explicit, so that a test left out says why here.
#
# Left out, because what they test or how they test it is POSIX's own:
#   - child processes on a pseudo-terminal (tests/support/child_process: forkpty, signals, the
#     exit status of a signal): the prompt, the standard streams, the command line's messages,
#     the replay program's outputs, limits and narration, the font and output waits, the faults;
#   - flock and fcntl locks held by another process (tests/support/lock_holder): the file input;
#   - POSIX signals, file modes, FIFOs and descriptors: the fatal ending, host keys, the settings
#     file's and font file's unreadable cases, user folders, screenshot files, GIF output to a pipe,
#     the soak run, the window's idle wait;
#   - the installed data folders (<prefix>/share, the XDG data folders): Linux's layout, whose
#     "/usr/share" Windows does not count as absolute; the Windows program looks beside itself;
#   - the window's tests (tests/window): its idle sleep on descriptors, /dev/input nodes and
#     signals; the Windows window is tested end to end instead (tests/e2e/run_windows_e2e.sh);
#   - the PC key test's reference table, Linux's evdev key codes (linux/input-event-codes.h).
set(WINDOWS_TESTS
  platform/draw/failure_overlay_test.cpp
  platform/draw/help_overlay_test.cpp
  platform/draw/ringed_box_property_test.cpp
  platform/draw/surface_box_test.cpp
  platform/draw/surface_fill_test.cpp
  platform/draw/surface_line_test.cpp
  platform/draw/surface_mode_test.cpp
  platform/draw/surface_palette_test.cpp
  platform/host/numbers/decimal_to_float_test.cpp
  platform/host/numbers/numbers_test.cpp
  platform/host/files/path_text_test.cpp
  platform/host/files/windows/system_error_text_test.cpp
  platform/host/files/xdg_folders_test.cpp
  platform/host/random/host_random_test.cpp
  platform/host/terminal/shown_text_test.cpp
  platform/input/key_bindings_test.cpp
  platform/input/keys_in_effect_test.cpp
  platform/input/pad_input_test.cpp
  platform/options/option_docs_test.cpp
  platform/options/window_settings_test.cpp
  platform/picture/surface_png_test.cpp
  platform/present/animation_pacing_test.cpp
  platform/present/letterbox_test.cpp
  platform/present/present_policy_test.cpp
  platform/settings/settings_options_test.cpp
  platform/settings/settings_speech_test.cpp
  platform/speech/braille_window_test.cpp
  platform/speech/cue_tone_test.cpp
  platform/speech/narration_test.cpp
  platform/window_memory_test.cpp
  widgets/draw_text_property_test.cpp
  widgets/draw_text_test.cpp
  widgets/font_corpus_test.cpp
  widgets/font_failure_names_test.cpp
  widgets/font_search_test.cpp
  widgets/font_stream_test.cpp
  widgets/frame_pointer_test.cpp
  widgets/icon_art_test.cpp
  menu/animation_steps_test.cpp
  menu/item_list_test.cpp
  menu/list_slots_test.cpp
  menu/magic_list_test.cpp
  menu/main_menu_test.cpp
  menu/program_test.cpp
  tools/font_asset_test.cpp)

# What scripts/test-windows builds before it runs them.
add_custom_target(windows_unit_tests)
foreach(source ${WINDOWS_TESTS})
  string(REGEX REPLACE "\\.cpp$" "" name ${source})
  string(REPLACE "/" "_" name ${name})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE fieldmenu_test_support GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/unit)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS unit)
  add_dependencies(windows_unit_tests ${name})
endforeach()


# What the console end-to-end test starts programs with: it sends them the console's events.
add_executable(console-events ${PROJECT_SOURCE_DIR}/tests/e2e/windows/console_events.cpp)
target_link_libraries(console-events PRIVATE shell32)
set_target_properties(console-events PROPERTIES RUNTIME_OUTPUT_DIRECTORY
  ${CMAKE_CURRENT_BINARY_DIR}/e2e)
add_dependencies(windows_unit_tests console-events)
