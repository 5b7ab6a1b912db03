<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>TGameHelp</name>
    <message>
        <source>&#x3000;このゲームは、5個の色つきのサイコロと得点表を使って遊びます。</source>
        <translation>&#x2003;This game is played with five coloured dice and a score sheet.</translation>
    </message>
    <message>
        <source>&#x3000;サイコロの1の目には星が描かれています。目の色は、星と6がオレンジ、2と5が青、3と4が緑です。</source>
        <translation>&#x2003;The 1 face of each die bears a star. By colour, the star and 6 are orange, 2 and 5 blue, and 3 and 4 green.</translation>
    </message>
    <message>
        <source>&#x3000;得点表は「Number Section」と「Velmo Section」に分かれています。役はそれぞれ6つと9つ、合わせて15あり、ゲームを進めながら得点を書き込んでいきます。</source>
        <translation>&#x2003;The score sheet is divided into the &quot;Number Section&quot; and the &quot;Velmo Section&quot;, with six and nine hands, fifteen in all. Their scores are filled in as the game goes on.</translation>
    </message>
    <message>
        <source>&#x3000;まず、5個のサイコロを全部振ります（1st Roll）。</source>
        <translation>&#x2003;First, throw all five dice (&quot;1st Roll&quot;).</translation>
    </message>
    <message>
        <source>&#x3000;役ができていれば、得点表から役を1つ選ぶことができます。</source>
        <translation>&#x2003;If a hand has come up, you may choose one hand from the score sheet.</translation>
    </message>
    <message>
        <source>&#x3000;選ばないときは、役に必要なサイコロを残して、ほかのサイコロを振り直せます。振り直しは2回までです（2nd Roll、3rd Roll）。</source>
        <translation>&#x2003;If you do not, keep the dice the hand needs and throw the others again, up to twice (&quot;2nd Roll&quot;, &quot;3rd Roll&quot;).</translation>
    </message>
    <message>
        <source>&#x3000;2回振り直しても狙った役ができなかったときも、得点表から役を1つ選ばなければなりません。</source>
        <translation>&#x2003;Even if the hand you aimed at has not come up after two throws again, you must choose one hand from the score sheet.</translation>
    </message>
    <message>
        <source>&#x3000;役を選ぶとその得点が加わり、また5個全部を振るところ（1st Roll）に戻ります。</source>
        <translation>&#x2003;Choosing a hand adds its score, and play goes back to throwing all five dice (&quot;1st Roll&quot;).</translation>
    </message>
    <message>
        <source>&#x3000;得点表の役をすべて選び終わると、ゲーム終了です。</source>
        <translation>&#x2003;When every hand on the score sheet has been chosen, the game is over.</translation>
    </message>
    <message>
        <source>&#x3000;終了時の合計点があなたの得点です。高得点をめざしましょう。</source>
        <translation>&#x2003;Your total at the end of the game is your score. Aim high!</translation>
    </message>
    <message>
        <source>&#x3000;情報欄に「Ready」と表示されているときに「Shoot」ボタンをクリックすると、ゲームが始まります。</source>
        <translation>&#x2003;While the information line shows &quot;Ready&quot;, click the &quot;Shoot&quot; button to start the game.</translation>
    </message>
    <message>
        <source>&#x3000;「1st Roll」と表示されているときに「Shoot」をクリックすると、サイコロを全部振ります。</source>
        <translation>&#x2003;While it shows &quot;1st Roll&quot;, click &quot;Shoot&quot; to throw all the dice.</translation>
    </message>
    <message>
        <source>&#x3000;サイコロが止まると、できた役の得点が得点表に表示されます。</source>
        <translation>&#x2003;When the dice stop, the scores of the hands that came up appear on the score sheet.</translation>
    </message>
    <message>
        <source>&#x3000;サイコロを振り直すときは、振り直したいサイコロをクリックして選んでから「Shoot」をクリックします。</source>
        <translation>&#x2003;To throw dice again, click each die you want to throw again, then click &quot;Shoot&quot;.</translation>
    </message>
    <message>
        <source>&#x3000;「Shoot」をクリックするまでは、選ぶサイコロを変えられます。選んだサイコロをもう一度クリックすると、選択が外れます。</source>
        <translation>&#x2003;Until you click &quot;Shoot&quot;, you can change which dice you select. Clicking a selected die again unselects it.</translation>
    </message>
    <message>
        <source>&#x3000;役を選ぶときは、得点表でその役をクリックしてから「Shoot」をクリックして確定します。</source>
        <translation>&#x2003;To choose a hand, click that hand on the score sheet, then click &quot;Shoot&quot; to confirm it.</translation>
    </message>
    <message>
        <source>&#x3000;「Shoot」で確定するまでは、選ぶ役を変えられます。</source>
        <translation>&#x2003;Until &quot;Shoot&quot; confirms it, you can change the hand you chose.</translation>
    </message>
    <message>
        <source>&#x3000;確定した役はもう選べません。確定した役の名前は薄い色になります。</source>
        <translation>&#x2003;A confirmed hand cannot be chosen again. Its name turns paler.</translation>
    </message>
    <message>
        <source>&#x3000;サイコロを選んで振り直せるのは、2nd Roll と 3rd Roll の2回だけです。</source>
        <translation>&#x2003;Dice can be selected and thrown again only twice, at &quot;2nd Roll&quot; and &quot;3rd Roll&quot;.</translation>
    </message>
    <message>
        <source>&#x3000;2回振り直して、ほしい役ができなかったときも、役を1つ選んで確定しなければなりません。</source>
        <translation>&#x2003;Even if no hand worth having has come up after two throws again, you must choose and confirm one hand.</translation>
    </message>
    <message>
        <source>&#x3000;役を確定すると得点が合計に加わり、表示は「1st Roll」に戻ります。</source>
        <translation>&#x2003;Confirming a hand adds its score to the total, and the line goes back to &quot;1st Roll&quot;.</translation>
    </message>
    <message>
        <source>&#x3000;「1st Roll」に戻ったら、「Shoot」をクリックしてまたサイコロを全部振ります。</source>
        <translation>&#x2003;Back at &quot;1st Roll&quot;, click &quot;Shoot&quot; to throw all the dice again.</translation>
    </message>
    <message>
        <source>&#x3000;15の役をすべて選んで得点表が埋まると、ゲーム終了です。</source>
        <translation>&#x2003;When all fifteen hands have been chosen and the score sheet is full, the game is over.</translation>
    </message>
    <message>
        <source>&#x3000;終了すると、このゲームの得点とベスト10の得点が表示されます。</source>
        <translation>&#x2003;At the end, the score of this game and the best ten scores are shown.</translation>
    </message>
    <message>
        <source>&#x3000;得点がベスト10に入ったときは、名前を入力してください。</source>
        <translation>&#x2003;If your score is among the best ten, type your name.</translation>
    </message>
    <message>
        <source>&#x3000;「OK」をクリックすると、ハイスコア表が閉じます。</source>
        <translation>&#x2003;Click &quot;OK&quot; to close the high-score board.</translation>
    </message>
    <message>
        <source>&#x3000;もう一度遊ぶときは、「Ready」と表示されていることを確かめてから「Shoot」をクリックします。</source>
        <translation>&#x2003;To play again, check that &quot;Ready&quot; is shown, then click &quot;Shoot&quot;.</translation>
    </message>
    <message>
        <source>&#x3000;ゲームをやめるときは、右上の閉じるボタンをクリックするか、「Game (G)」メニューの「Quit (Q)」を選びます。</source>
        <translation>&#x2003;To stop playing, click the close box at the top right, or choose &quot;Quit (Q)&quot; from the &quot;Game (G)&quot; menu.</translation>
    </message>
    <message>
        <source>◆ 操作方法</source>
        <translation>◆ How to Operate</translation>
    </message>
    <message>
        <source>◆ 遊び方</source>
        <translation>◆ How to Play</translation>
    </message>
    <message>
        <source>&#x3000;スペースキーまたはEnterキーで「Shoot」を押します。</source>
        <translation>&#x2003;The space bar or Enter presses &quot;Shoot&quot;.</translation>
    </message>
    <message>
        <source>&#x3000;1～5のキーで、左から1～5番目のサイコロを選んだり、選択を外したりします。</source>
        <translation>&#x2003;The keys 1 to 5 mark and unmark the dice from left to right.</translation>
    </message>
    <message>
        <source>&#x3000;上下の矢印キーで、得点表の前または次の空いている役を選びます。</source>
        <translation>&#x2003;The Up and Down arrow keys choose the previous or the next open hand on the score sheet.</translation>
    </message>
    <message>
        <source>&#x3000;Tabキーで、サイコロ、得点表の役、合計、「Shoot」の順にフォーカスが移ります。フォーカスのあるサイコロや役は、スペースキーまたはEnterキーで、クリックしたときと同じように選べます。</source>
        <translation>&#x2003;Tab moves the focus through the dice, the hands of the score sheet, the totals and &quot;Shoot&quot;. The space bar or Enter acts on the die or hand that has the focus, as a click does.</translation>
    </message>
    <message>
        <source>&#x3000;Alt+G で「Game (G)」メニュー、Alt+H で「Help (H)」メニューが開きます。ヘルプの窓はEscキーで閉じます。</source>
        <translation>&#x2003;Alt+G opens the &quot;Game (G)&quot; menu and Alt+H the &quot;Help (H)&quot; menu. Escape closes a help window.</translation>
    </message>
    <message>
        <source>&#x3000;スクリーンリーダー（Orca など）を使うと、サイコロが止まるたびに、5個の目と色、残りの振り直しの回数が読み上げられます。</source>
        <translation>&#x2003;With a screen reader such as Orca, each time the dice stop, the five dice are read with their colours, and the throws left.</translation>
    </message>
    <message>
        <source>&#x3000;サイコロを選ぶと「marked」、選択を外すと「unmarked」と読み上げられます。役を確定すると、その得点、セクションの合計、ゲームの合計と次のターンが読み上げられます。</source>
        <translation>&#x2003;Marking a die reads &quot;marked&quot;, unmarking it &quot;unmarked&quot;. Confirming a hand reads its score, its section&apos;s total, the game total and the next turn.</translation>
    </message>
    <message>
        <source>&#x3000;このヘルプは、上下の矢印キーで1行ずつ読めます。</source>
        <translation>&#x2003;This help can be read line by line with the Up and Down arrow keys.</translation>
    </message>
    <message>
        <source>◆ キーボードとスクリーンリーダー</source>
        <translation>◆ Keys and screen readers</translation>
    </message>
</context>
<context>
    <name>TScoringHelp</name>
    <message>
        <source>Number Section の合計点に応じてボーナスが加わります。%1～%2点なら%3点、%4～%5点なら%6点、%7点以上なら%8点です。</source>
        <translation>A bonus is added according to the total of the Number Section: %3 points for %1 to %2, %6 points for %4 to %5, and %8 points for %7 or more.</translation>
    </message>
    <message>
        <source>Stars , Dues , Trys , Fours , Fives , Sixes の6つの役があります。役ごとに決まった目があり、その目の数×その目が出た個数が得点になります。</source>
        <translation>There are six hands, Stars , Dues , Trys , Fours , Fives , Sixes. Each has its own face and scores that face&apos;s value times the number of dice showing it.</translation>
    </message>
    <message>
        <source>ポーカーの役に似た9つの役があります。サイコロの並び順は関係ありません。このセクションでは星の数で得点が変わり、星1個で2倍、2個で4倍、3個で6倍になります。星そのものは点数になりません。</source>
        <translation>Nine hands resembling poker hands. The order of the dice does not matter. In this section the stars change the score: one star doubles it, two make it four times, three six times. The stars themselves score nothing.</translation>
    </message>
    <message>
        <source>同じ色の2つの目で、ペアが2組そろった役です。残りの1個は何でもかまいません。得点は目の合計です。</source>
        <translation>Two pairs of the two faces of one colour. The fifth die may show anything. The score is the sum of the dice.</translation>
    </message>
    <message>
        <source>同じ目が3個そろった役です。残りの2個は何でもかまいません。得点は目の合計です。</source>
        <translation>Three dice show the same face. The other two may show anything. The score is the sum of the dice.</translation>
    </message>
    <message>
        <source>5個の目が連続した役です。星は1と数えますが、6と1はつながりません。得点は30点（星入りは60点）です。</source>
        <translation>The five faces run in sequence. The star counts as 1, but 6 and 1 do not join. The score is 30 (60 with a star).</translation>
    </message>
    <message>
        <source>5個すべてが同じ色の役です。得点は星の数に関係なく35点です。</source>
        <translation>All five dice are of one colour. The score is 35, however many stars show.</translation>
    </message>
    <message>
        <source>ペアとスリーカードの組み合わせです。「Three of A Kind」にもなります。得点は目の合計＋15点です。</source>
        <translation>A pair and three of a kind. It also counts as &quot;Three of A Kind&quot;. The score is the sum of the dice plus 15.</translation>
    </message>
    <message>
        <source>同じ色の目でペアとスリーカードがそろった役です。「Two Pair Same Color」「Three of A Kind」「Flush」「Full House」にもなります。得点は目の合計＋20点です。</source>
        <translation>A pair and three of a kind, all of one colour. It also counts as &quot;Two Pair Same Color&quot;, &quot;Three of A Kind&quot;, &quot;Flush&quot; and &quot;Full House&quot;. The score is the sum of the dice plus 20.</translation>
    </message>
    <message>
        <source>同じ目が4個そろった役です。残りの1個は何でもかまいません。「Two Pair Same Color」「Three of A Kind」にもなります。得点は目の合計＋25点です。</source>
        <translation>Four dice show the same face. The fifth may show anything. It also counts as &quot;Two Pair Same Color&quot; and &quot;Three of A Kind&quot;. The score is the sum of the dice plus 25.</translation>
    </message>
    <message>
        <source>どんな目でも成立する役です。選べる役が少なくなった終盤の、いちばんの逃げ場です。得点は目の合計です。</source>
        <translation>Any dice make this hand. Late in the game, when few hands are left to choose, it is the best way out. The score is the sum of the dice.</translation>
    </message>
    <message>
        <source>5個すべてが同じ目の役です。めったに出ません。得点は目の合計＋75点です。</source>
        <translation>All five dice show the same face. It seldom comes up. The score is the sum of the dice plus 75.</translation>
    </message>
</context>
<context>
    <name>TVerDlg</name>
    <message>
        <source>ひとり用サイコロゲーム</source>
        <translation>A dice game for one</translation>
    </message>
    <message>
        <source>© VELMO DICE 開発チーム</source>
        <translation>© VELMO DICE developers</translation>
    </message>
</context>
</TS>
