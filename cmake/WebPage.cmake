# The page of the browser build: emberknight.html with its .js, .wasm and .data (the data
# folder prepared by web/prepare-data: sounds and music as Ogg Vorbis).
set(EK_WEB_DATA "${CMAKE_BINARY_DIR}/data" CACHE PATH "the prepared data folder packed into the page")
set(EK_WEB_SHELL "${CMAKE_CURRENT_SOURCE_DIR}/web/shell.html")

set_target_properties(emberknight PROPERTIES SUFFIX ".html")
target_link_options(emberknight PRIVATE
  "SHELL:--preload-file ${EK_WEB_DATA}@/data"
  "SHELL:--shell-file ${EK_WEB_SHELL}"
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_ek_web_page_hidden,_ek_web_probe,_ek_web_saved_value,_ek_web_save_value
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString,addRunDependency,removeRunDependency
  # SDL's audio resumes the browser's audio context at the first touch with what this pulls in.
  "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/web/library.js"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=ek_web_keep_audio
  # The packaged HTML minifier fails on the page; it is small anyway.
  -sMINIFY_HTML=0)
# Relinks when the page or the prepared data changes (prepare-data touches the stamp).
set_property(TARGET emberknight APPEND PROPERTY LINK_DEPENDS "${EK_WEB_SHELL}" "${EK_WEB_DATA}.stamp"
                                                       "${CMAKE_CURRENT_SOURCE_DIR}/web/library.js")
