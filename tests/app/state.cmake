# The game state through the program: a headless run leaves both save files, and the next run
# loads the main file it left.
shelter_app_test(StateApp.HeadlessRunLeavesLoadableSaves state_saves WORK state_app)
# A save from a later version whose chapter has no scene here is set aside, and the run goes on in Chapter_1.
shelter_app_test(StateApp.SaveInAChapterWithoutASceneIsSetAside later_chapter_save
  WORK state_later_chapter MAKE_FIXTURE)
# Both files damaged: both notices are shown (headless screenshot) and logged with full paths.
shelter_app_test(StateApp.BothSavesDamagedShowEveryNotice damaged_saves_notice
  WORK state_damaged_notice)
