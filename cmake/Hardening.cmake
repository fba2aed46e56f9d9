# The hardening Debian builds its packages with: a stack protector, the checked variants of the
# C library's string and memory functions (they need the optimiser, so not in Debug builds),
# and relocations resolved at start and then made read-only. Sanitizer builds go without:
# their run-time library replaces those functions itself.
if(NOT GIFIMAGE_SANITIZE)
  add_compile_options(-fstack-protector-strong)
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
