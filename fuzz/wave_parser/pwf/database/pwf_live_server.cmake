# Requests to the PWF live file server's handler, answers to a reader's decoders and
# bytes arriving on a message socket.
qv_add_fuzz(pwf_live_server
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pwf_live_server.cpp LIBS qv_wave_parser)
