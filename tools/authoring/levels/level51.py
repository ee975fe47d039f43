# Level 51 (Search): "Find the three lost golf balls". The bird is sitting on one as if it were an
# egg, the rabbit took one home, and the golfer is standing on the third. With all three back he smiles.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/golf/"
G1, G2, G3 = (-2.45, 0.75), (3.7, -2.3), (1.05, -3.3)
manager = search_manager("Find the three lost golf balls", ["ball1", "ball2", "ball3"], remove=["golfer"])
children = [
    background(A + "background.svg"),
    pic("tree", A + "tree.svg", (-3.2, 0.6), 2),
    search_item("ball1", A + "ball.svg", G1, (0.9, 0.9), order=3),
    pic("bird", A + "bird.svg", (-3.2, 1.1), 5),
    search_item("ball2", A + "ball.svg", G2, (0.9, 0.9), order=3),
    pic("rabbit", A + "rabbit_hole.svg", (3.0, -2.8), 4),
    search_item("ball3", A + "ball.svg", G3, (0.9, 0.9), order=2),
    pic("golferHappy", A + "golfer_happy.svg", (0.4, -1.2), 3),
    pic("golfer", A + "golfer.svg", (0.4, -1.2), 4, id="golfer"),
    slots((0, -3.9), [-1.5, 0, 1.5]),
    obj("iconSuccess", (1.6, 2.9), id="iconSuccess"),
]
solution = glass_script([G2, G3, G1])
mistake = glass_script([G2, (1.8, -1.5), G1])
save_level("Levels/Level51", "Level51", manager, children, solution, mistake)
