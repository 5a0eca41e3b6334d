# Fails unless PROGRAM reads demo.cfb, and README quotes all that it prints.
execute_process(COMMAND ${PROGRAM} demo.cfb OUTPUT_VARIABLE output COMMAND_ERROR_IS_FATAL ANY)
file(READ ${README} readme)
string(FIND "${readme}" "```text\n${output}```" position)
if(position EQUAL -1)
  message(FATAL_ERROR "The README does not show this output:\n${output}")
endif()
