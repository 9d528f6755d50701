include(GNUInstallDirs)
# The client reads its skin from the folder it runs from: build/app/ holds
# Resources.xml, res.xml and the skin's folders, copied from skins/default
# whenever a file there changes; installing puts the same beside the
# installed program.
set(PKR_APP_DIR ${CMAKE_BINARY_DIR}/app)
file(GLOB_RECURSE PKR_SKIN_FILES CONFIGURE_DEPENDS
  RELATIVE ${CMAKE_SOURCE_DIR}/skins/default ${CMAKE_SOURCE_DIR}/skins/default/*)
set(PKR_SKIN_COPIES)
foreach(file IN LISTS PKR_SKIN_FILES)
  add_custom_command(OUTPUT ${PKR_APP_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            ${CMAKE_SOURCE_DIR}/skins/default/${file} ${PKR_APP_DIR}/${file}
    DEPENDS ${CMAKE_SOURCE_DIR}/skins/default/${file}
    VERBATIM)
  list(APPEND PKR_SKIN_COPIES ${PKR_APP_DIR}/${file})
endforeach()
add_custom_target(default_skin ALL DEPENDS ${PKR_SKIN_COPIES})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/skins/default/ DESTINATION ${CMAKE_INSTALL_BINDIR})
