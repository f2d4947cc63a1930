#pragma once
// The browser build's side of the process: the page's persistent files and the page's
// automation hook (web/shell.html holds the other half). Only the browser build has it.
#ifdef __EMSCRIPTEN__
class GameApp;

namespace WebHost {

// The game the page runs: the automation hook drives it.
void Attach(GameApp& app);
// The data folder lives in memory; this asks the page to copy it to the browser's
// persistent storage (IndexedDB). The copy finishes after the call returns; a call made
// while one runs is folded into one more copy after it.
void PersistDataFiles();
// The first frame is on the canvas: the page takes its loading screen away.
void FirstFrameShown();
// The page's size in CSS pixels, which the window (the canvas) starts at.
void PageSize(int& width, int& height);

}  // namespace WebHost
#endif
