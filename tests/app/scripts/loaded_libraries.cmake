# A headless run into the chapter loads neither the sound mixer, nor SDL_image and its codecs, nor
# OpenSSL: it reads its PNGs with libpng and plays no sound, and each of those libraries costs
# resident memory just by being loaded. The dynamic loader names every object it opens, the
# dlopened ones too.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files
                        ${SHELTER} --headless --frames 120 --data-dir ${WORK}/d
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE loaded)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run exited ${rc}")
endif()
if(NOT loaded MATCHES "libSDL2_ttf")
  message(FATAL_ERROR "the loader named no libraries (LD_DEBUG unsupported?):\n${loaded}")
endif()
foreach(lib libSDL2_mixer libSDL2_image libcrypto libssl)
  if(loaded MATCHES "file=[^ ]*${lib}")
    message(FATAL_ERROR "a headless run loaded ${lib}")
  endif()
endforeach()
message(STATUS "no mixer, image codec or OpenSSL library loaded")
