# Copies the skin folder SKIN into DEST when the tree has it; run at every
# build, so a skin that arrives later is laid without a new configure.
if(EXISTS "${SKIN}/Resources.xml")
  file(COPY "${SKIN}/" DESTINATION "${DEST}")
endif()
