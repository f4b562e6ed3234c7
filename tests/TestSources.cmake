# The sources of each unit-test program, listed once for both builds: the Linux build's
# (tests/CMakeLists.txt) and the Windows build's under Wine (tests/windows/CMakeLists.txt). Each
# list holds full paths, so that either folder can use it as it is.
set(kordiva_tests_dir ${CMAKE_CURRENT_LIST_DIR})
macro(kordiva_test_sources list)
  set(${list} ${ARGN})
  list(TRANSFORM ${list} PREPEND ${kordiva_tests_dir}/)
endmacro()

kordiva_test_sources(kordiva_words_test_sources
  words/CharClassTest.cpp
  words/Cp1251Test.cpp
  words/LineRuleTest.cpp
  words/TextChunkTest.cpp
  words/TextDecoderTest.cpp
  words/TextEncodingTest.cpp
  words/WordListTest.cpp
  words/WordReaderTest.cpp
  words/WordTableTest.cpp
)

kordiva_test_sources(kordiva_results_test_sources
  results/LengthChartTest.cpp
  results/NumberTextTest.cpp
  results/ReportTest.cpp
  results/ResultsFileTest.cpp
)

# The files' tests: those of what both systems share, then each system's own.
kordiva_test_sources(kordiva_files_test_sources
  platform/files/InputChannelTest.cpp
)
kordiva_test_sources(kordiva_files_posix_test_sources
  platform/files/FolderListingPosixTest.cpp
  platform/files/FollowLinksTest.cpp
  platform/files/InputChannelPosixTest.cpp
  platform/files/ReplacingFileTest.cpp
)
kordiva_test_sources(kordiva_files_win32_test_sources
  platform/files/ConsoleEventsWin32Test.cpp
  platform/files/InputChannelWin32Test.cpp
  platform/files/ReplacingFileWin32Test.cpp
)

kordiva_test_sources(kordiva_app_test_sources
  app/BatchTest.cpp
  app/CommandLineTest.cpp
  app/EncodingFormsTest.cpp
  app/FixtureRunTest.cpp
  app/Form1Test.cpp
  app/ProgressTitleTest.cpp
  platform/TitleThrottleTest.cpp
)
