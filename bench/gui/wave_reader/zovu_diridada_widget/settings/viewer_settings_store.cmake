# Saving the viewer settings' three records (p99 at most 50 ms) and loading them (at most
# 20 ms), next to the same blobs written by SQLite directly and to the disk's write and sync.
find_package(SQLite3 REQUIRED)
qv_add_bench(bench_viewer_settings_store SOURCES ${CMAKE_CURRENT_LIST_DIR}/viewer_settings_store.cpp
  LIBS qv_zovu_diridada_widget SQLite::SQLite3)
