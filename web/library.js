// JavaScript the browser build links. SDL's browser audio calls these two from its own inline
// JavaScript, which the linker cannot see: they are pulled in here by name.
mergeInto(LibraryManager.library, {
  ek_web_keep_audio__deps: ['$autoResumeAudioContext', '$dynCall'],
  ek_web_keep_audio: function() {},
});
