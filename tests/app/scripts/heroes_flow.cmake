# Runs the scripted hero flow and checks the log: the preview of hero 1004, its deployment in the
# farm on slot 32, the reveal, the level-up and the silver chest's free single draw with its chest
# opening; the reveal, the opening chest and the farm leave their screenshots.
include(${CMAKE_CURRENT_LIST_DIR}/scripted_run.cmake)
scripted_run(1720)
foreach(line
    "HeroDataPanel: hero 1004 \\(preview\\)"
    "hero 1004 deployed in room 10 on slot 32"
    "hero 1004 owned"
    "new hero revealed: 1004"
    "hero 1004 levelled up to 2"
    "silver chest: a draw of 1, 2 results"
    "draw page: the chest plays BOX1")
  if(NOT log MATCHES "${line}")
    message(FATAL_ERROR "the log lacks: ${line}")
  endif()
endforeach()
if(log MATCHES "骨骼动画加载失败")
  message(FATAL_ERROR "a skeleton did not load")
endif()
foreach(shot 1_codex 2_detail 3_reveal 4_levelled 5_chests 6a_chest_opening 6_draw 8_farm)
  if(NOT EXISTS ${WORK}/shots/${shot}.png)
    message(FATAL_ERROR "no screenshot ${shot}.png")
  endif()
endforeach()
