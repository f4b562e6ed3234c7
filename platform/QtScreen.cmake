# The desktop program: the run on a Qt Widgets screen, and the tests of that screen.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(kordiva_qt STATIC
  platform/QtCp1251.cpp
  platform/QtMainWindow.cpp
  platform/QtMessageBox.cpp
  platform/QtOpenDialog.cpp
  platform/QtScreen.cpp
  platform/QtTickTimer.cpp
  platform/QtTitleThrottle.cpp
)
target_link_libraries(kordiva_qt PUBLIC kordiva_core Qt6::Widgets)
qt_add_resources(kordiva_qt kordiva_icon
  PREFIX /kordiva
  BASE platform
  FILES platform/kordiva.png
)

add_executable(kordiva app/main.cpp)
target_link_libraries(kordiva PRIVATE kordiva_qt)

if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  include(GoogleTest)

  # In-process tests of the Qt screen, on Qt's offscreen platform.
  add_executable(kordiva_qt_tests
    tests/platform/QtTestMain.cpp
    tests/platform/QtCp1251Test.cpp
    tests/platform/QtTickTimerTest.cpp
    tests/platform/QtTitleThrottleTest.cpp
    tests/platform/QtMessageBoxTest.cpp
    tests/platform/QtOpenDialogTest.cpp
    tests/platform/QtScreenTest.cpp
  )
  target_link_libraries(kordiva_qt_tests PRIVATE kordiva_qt GTest::gtest)
  gtest_discover_tests(kordiva_qt_tests PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

  # The real program under Xvfb and openbox, driven from outside with xdotool.
  add_test(NAME kordiva_desktop_e2e
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/desktop_run.sh
            $<TARGET_FILE:kordiva> $<TARGET_FILE:kordiva-bench> ${CMAKE_BINARY_DIR}/e2e-screenshots)
  set_tests_properties(kordiva_desktop_e2e PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
endif()
