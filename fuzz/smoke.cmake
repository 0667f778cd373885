# One short run of a harness: its seeds are replayed, then it explores for a few seconds.
# Fails when the harness finds anything (its output shows the input).
file(MAKE_DIRECTORY ${CORPUS})
execute_process(
  COMMAND ${HARNESS} -max_total_time=5 -timeout=10 -rss_limit_mb=1024 -print_final_stats=1
          -artifact_prefix=${CORPUS}-
          ${CORPUS} ${SEEDS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${HARNESS} encontró un fallo (código ${result})")
endif()
