#pragma once
// A small graphics window over X11: one window whose origin is the
// bottom-left corner, an off-screen copy of it, independent switches for
// drawing to the window and to the copy, 24-bit colours and a blocking wait
// for the next key or button press. Xlib stays inside graphics.cpp.
//
// Every drawing, copying or waiting operation fails with
// Graphic_failure("graphic screen not opened") while no window is open.
// A connection to the server that breaks while the window is open (the
// server killed or shut down) ends the process at once, inside the operation
// that met it: the unhandled-failure report of
// Graphic_failure("connection to display :N lost") and status 2.
#include <string>

namespace Graphics {

// A 24-bit colour 0xRRGGBB.
using color = long;

constexpr color rgb(int red, int green, int blue) {
  return (static_cast<color>(red) << 16) + (green << 8) + blue;
}
constexpr color black = rgb(0, 0, 0);
constexpr color white = rgb(255, 255, 255);
constexpr color red = rgb(255, 0, 0);

// Opens the window on the display named by the environment, with a geometry
// text " WxH" (leading blanks allowed), clears it to white and draws to the
// window and to the copy. An already open window is closed first. Fails with
// Graphic_failure naming the display when the server cannot be reached.
void open_graph(const std::string& geometry);
// Closes the window and the connection; does nothing when none is open.
void close_graph();
bool is_open();
int size_x();
int size_y();

// Fills the window and the copy with white.
void clear_graph();
// Whether drawing reaches the window (display) and the off-screen copy
// (remember).
void display_mode(bool on);
void remember_mode(bool on);
// Copies the off-screen copy onto the window.
void synchronize();

void set_color(color c);
void set_line_width(int width);

void plot(int x, int y);
void fill_circle(int x, int y, int radius);
// The rectangle with lower-left corner (x, y) and upper-right corner
// (x + w, y + h), corners included; a negative size draws nothing.
void fill_rect(int x, int y, int w, int h);
void draw_rect(int x, int y, int w, int h);

// The user's answer to a wait: a key with its character, or a button.
struct event {
  bool is_key;
  char key;  // meaningful when is_key
};
// Blocks until a key that types a character or a mouse button is pressed.
// A covered window that is uncovered meanwhile shows its picture again.
event wait_next_event();
// Sends every pending request and waits until the server has done them.
void flush();

}  // namespace Graphics
