# Frames from a CAN bus decoded by the CAN driver's reading side with its bookkeeping.
qv_add_fuzz(mcb_reply_decoding SOURCES ${CMAKE_CURRENT_LIST_DIR}/mcb_reply_decoding.cpp
            LIBS qv_control)
