# Level 27 (Xray): "Which present is the puppy?" Socks, a book, and the box with air holes.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/puppy/"
Y = -2.1
B1, B2, B3 = (-1.3, Y), (1.2, Y), (3.8, Y)
manager = xray_manager("Which present is the puppy?", "puppy", ["box1", "box2", "box3"])
children = [
    background(A + "background.svg"),
    masked("box1", A + "box_red.svg", B1, 4, False, id="box1"),
    masked("inside1", A + "box_inside.svg", B1, 2, True),
    masked("socks", A + "socks.svg", (B1[0], Y - 0.1), 3, True),
    masked("box2", A + "box_blue.svg", B2, 4, False, id="box2"),
    masked("inside2", A + "box_inside.svg", B2, 2, True),
    masked("book", A + "book.svg", (B2[0], Y - 0.1), 3, True),
    masked("box3", A + "box_plum.svg", B3, 4, False, id="box3"),
    masked("inside3", A + "box_inside.svg", B3, 2, True),
    xray_item("puppy", A + "puppy.svg", (B3[0], Y - 0.05), (1.5, 1.3)),
    obj("first", id="first", children=[pic("kid", A + "kid_wait.svg", (-3.9, -1.0), 2)]),
    obj("success", id="success", active=False, children=[
        pic("kid", A + "kid_happy.svg", (-3.9, -1.0), 2),
        pic("puppy", A + "puppy.svg", (-3.9, -1.35), 5),
        pic("box1", A + "box_red.svg", B1, 4),
        pic("box2", A + "box_blue.svg", B2, 4),
        pic("box3", A + "box_open.svg", B3, 4),
    ]),
    obj("posSuccessXray", B3, id="posSuccessXray"),
    obj("iconSuccess", (1.2, 0.8), id="iconSuccess"),
]
start = (0.0, -5.0)
solution = glass_script([B1, B2, B3], start)
mistake = glass_script([B1, B2, (1.2, 0.5)], start)
save_level("Levels/Level27", "Level27", manager, children, solution, mistake)
