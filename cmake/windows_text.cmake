# A text file of the Windows zip, with CR LF line ends; a manual page (MANUAL=ON) is first
# rendered as plain text, without the overstrikes that make bold and underlined letters.
# cmake -DIN=page-or-text -DOUT=FILE.TXT [-DMANUAL=ON] -P windows_text.cmake
if(MANUAL)
  find_program(MANDOC mandoc)
  find_program(GROFF groff)
  if(MANDOC)
    execute_process(COMMAND ${MANDOC} -T ascii -O width=78 ${IN}
                    OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
  elseif(GROFF)
    execute_process(COMMAND ${GROFF} -man -T ascii -P -c -rLL=78n ${IN}
                    OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
  else()
    message(FATAL_ERROR "The text manuals need mandoc or groff")
  endif()
  string(ASCII 8 backspace)
  string(REGEX REPLACE ".${backspace}" "" text "${text}")
else()
  file(READ ${IN} text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
