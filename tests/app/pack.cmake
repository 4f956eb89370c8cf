# The packer tests drive the packer library directly.
if(TARGET tools_tests AND TARGET shelter_pack_lib)
  target_link_libraries(tools_tests PRIVATE shelter_pack_lib)
endif()
