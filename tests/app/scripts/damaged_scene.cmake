# Packs the content again with one scene damaged; the program refuses to start: one message, exit 3.
file(REMOVE_RECURSE ${WORK})
file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)
file(WRITE ${WORK}/content/scenes/${SCENE}.scene.json "{\"objects\": 3}")
execute_process(COMMAND ${PACK} --content ${WORK}/content --generated ${GENERATED} --out ${WORK}/streaming
                        --config ${CONFIG} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the packer refused the damaged content (${rc}); the test needs it packed")
endif()
set(ENV{SHELTER_STREAMING_DIR} ${WORK}/streaming)
execute_process(COMMAND ${SHELTER} --headless --frames 5 --data-dir ${WORK}/data
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
string(REGEX MATCHALL "please reinstall" lines "${err}")
list(LENGTH lines n)
if(NOT rc EQUAL 3 OR NOT n EQUAL 1 OR NOT err MATCHES "The ${SCENE} scene cannot be read \\(Scenes/${SCENE}: ")
  message(FATAL_ERROR "exit ${rc}, ${n} messages, stderr:\n${err}")
endif()
message(STATUS "refused as expected")
