# The studio logo video, drawn by tools/logovideo and encoded by ffmpeg.
find_program(BRX_FFMPEG ffmpeg)
if(BRX_FFMPEG)
  execute_process(COMMAND ${BRX_FFMPEG} -hide_banner -encoders
                  OUTPUT_VARIABLE brx_ffmpeg_video_encoders ERROR_QUIET)
  set(brx_video_codec mpeg4)
  if(brx_ffmpeg_video_encoders MATCHES "libx264")
    set(brx_video_codec libx264)
  endif()
  set(brx_logo_video ${BRX_DATA_DIR}/Resources/video/zarel.mp4)
  add_custom_command(
    OUTPUT ${brx_logo_video}
    COMMAND logovideo --out ${brx_logo_video} --ffmpeg ${BRX_FFMPEG} --codec ${brx_video_codec}
    DEPENDS logovideo
    COMMENT "Rendering the logo video"
    VERBATIM)
  set(BRX_CONTENT_OUTPUTS ${BRX_CONTENT_OUTPUTS} ${brx_logo_video})
else()
  message(WARNING "ffmpeg not found: the logo video will not be built")
endif()
