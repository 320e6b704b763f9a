# Sound effects (WAV) and music (OGG Vorbis), synthesised by tools/sfxgen in one run.
find_program(BRX_FFMPEG ffmpeg)
set(brx_vorbis_codec libvorbis)
if(BRX_FFMPEG)
  execute_process(COMMAND ${BRX_FFMPEG} -hide_banner -encoders
                  OUTPUT_VARIABLE brx_ffmpeg_encoders ERROR_QUIET)
  if(NOT brx_ffmpeg_encoders MATCHES "libvorbis")
    set(brx_vorbis_codec vorbis)  # ffmpeg's own encoder, marked experimental
  endif()
  set(brx_ffmpeg_args --ffmpeg ${BRX_FFMPEG} --codec ${brx_vorbis_codec})
else()
  message(WARNING "ffmpeg not found: music will not be built")
  set(brx_ffmpeg_args --no-music)
endif()

set(brx_audio_stamp ${CMAKE_CURRENT_BINARY_DIR}/audio.stamp)
add_custom_command(
  OUTPUT ${brx_audio_stamp}
  COMMAND sfxgen --sounds ${BRX_DATA_DIR}/Resources/sound
                 --music ${BRX_DATA_DIR}/Resources/music
                 --work ${CMAKE_CURRENT_BINARY_DIR}/audio_work
                 ${brx_ffmpeg_args}
  COMMAND ${CMAKE_COMMAND} -E touch ${brx_audio_stamp}
  DEPENDS sfxgen
  COMMENT "Synthesising sound effects and music"
  VERBATIM)
set(BRX_CONTENT_OUTPUTS ${BRX_CONTENT_OUTPUTS} ${brx_audio_stamp})
