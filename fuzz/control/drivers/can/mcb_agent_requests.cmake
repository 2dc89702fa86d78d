# Frames from a CAN bus for the emulated power-supply module and the driver's log-on.
qv_add_fuzz(mcb_agent_requests SOURCES ${CMAKE_CURRENT_LIST_DIR}/mcb_agent_requests.cpp
            LIBS qv_control)
