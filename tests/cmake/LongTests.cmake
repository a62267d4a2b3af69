# Cases that run many steps or processes get twice the default time. ctest includes this file once the discovered
# tests exist, since their names are not known when CMake runs; a name that no longer exists is ignored, so rename
# a case here too when renaming it.
set_tests_properties(
  SettingsStoreCrashTest.EverySaveIsWholeAfterSigkillAtRandomMoments
  ArabicShaperDifferential.RandomTextMatchesPlainFriBidiPipelineForEveryOption
  PROPERTIES TIMEOUT 120)
